// The application as the game sees it: which platform it believes it runs on, quitting, the
// temporary cache folder, the package identifier and the web page it is served from.
#pragma once
#include <string>

namespace engine {

enum class PlatformKind { Desktop, Android };

class App {
public:
    static PlatformKind Platform() { return platform; }
    static bool IsAndroid() { return platform == PlatformKind::Android; }
    static void SetPlatform(PlatformKind p) { platform = p; }
    // Whether the device has a back key the game answers: the phone's, or a browser's back button.
    static bool HasBackKey() { return platform == PlatformKind::Android || backKey; }
    static void SetBackKey(bool has) { backKey = has; }

    // Asks the frame loop to end after this frame; settings not yet saved are saved first.
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }

    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string path) { cachePath = std::move(path); }
    static std::string PackageId();
    // The web address this copy of the game is served from (the browser's page, without its
    // query), or empty where it is not served from one (the desktop).
    static const std::string& PageAddress() { return pageAddress; }
    static void SetPageAddress(std::string address) { pageAddress = std::move(address); }

    static void ResetForTests();

private:
    inline static PlatformKind platform = PlatformKind::Desktop;
    inline static bool quitRequested = false;
    inline static bool backKey = false;
    inline static std::string cachePath;
    inline static std::string pageAddress;
};

} // namespace engine
