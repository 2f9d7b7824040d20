// The application as the game sees it: which platform it believes it runs on, quitting, the
// temporary cache folder, the package identifier and the web page it is served from.
#pragma once
#include <string>

namespace engine {

enum class PlatformKind { Desktop, Android };

class App {
public:
    static PlatformKind Platform() { return S().platform; }
    static bool IsAndroid() { return S().platform == PlatformKind::Android; }
    static void SetPlatform(PlatformKind p) { S().platform = p; }
    // Whether the device has a back key the game answers: the phone's, or a browser's back button.
    static bool HasBackKey() { return S().platform == PlatformKind::Android || S().backKey; }
    static void SetBackKey(bool has) { S().backKey = has; }

    // Asks the frame loop to end after this frame; settings not yet saved are saved first.
    static void Quit() { S().quitRequested = true; }
    static bool QuitRequested() { return S().quitRequested; }

    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string path) { S().cachePath = std::move(path); }
    static std::string PackageId();
    // The web address this copy of the game is served from (the browser's page, without its
    // query), or empty where it is not served from one (the desktop).
    static const std::string& PageAddress() { return S().pageAddress; }
    static void SetPageAddress(std::string address) { S().pageAddress = std::move(address); }

    static void ResetForTests();

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        PlatformKind platform = PlatformKind::Desktop;
        bool quitRequested = false;
        bool backKey = false;
        std::string cachePath;
        std::string pageAddress;
    };
    static State& S();
};

} // namespace engine
