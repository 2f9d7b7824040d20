/*
 * Keeps the application's settings in the current runtime's state and works out the cache folder
 * on first request. The path is then remembered there until a reset clears it or a setter replaces
 * it.
 */
#include "engine/platform/App.h"

#include "engine/core/Runtime.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

App::State& App::S() { return Runtime::Current().Get<State>(); }

std::string App::TemporaryCachePath() {
    if (S().cachePath.empty()) {
        const char* xdg = std::getenv("XDG_CACHE_HOME");
        const char* home = std::getenv("HOME");
        // An empty variable counts as unset. With only HOME=/home/player, the base is
        // /home/player/.cache.
        std::filesystem::path base = (xdg && *xdg) ? std::filesystem::path(xdg)
                                     : (home && *home) ? std::filesystem::path(home) / ".cache"
                                                       : std::filesystem::temp_directory_path();
        S().cachePath = (base / "quorrel").string();
    }
    // Creation is attempted on each call, which also covers a path set by hand. With the error
    // code a failure does not throw, so the returned folder may not exist.
    std::error_code ec;
    std::filesystem::create_directories(S().cachePath, ec);
    return S().cachePath;
}

std::string App::PackageId() { return "org.quorrel.game"; }

void App::ResetForTests() {
    S().platform = PlatformKind::Desktop;
    S().quitRequested = false;
    S().backKey = false;
    // An empty path makes the next request read the environment again.
    S().cachePath.clear();
    S().pageAddress.clear();
}

} // namespace engine
