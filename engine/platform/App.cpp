#include "engine/platform/App.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::string App::TemporaryCachePath() {
    if (cachePath.empty()) {
        const char* xdg = std::getenv("XDG_CACHE_HOME");
        const char* home = std::getenv("HOME");
        std::filesystem::path base = (xdg && *xdg) ? std::filesystem::path(xdg)
                                     : (home && *home) ? std::filesystem::path(home) / ".cache"
                                                       : std::filesystem::temp_directory_path();
        cachePath = (base / "quorrel").string();
    }
    std::error_code ec;
    std::filesystem::create_directories(cachePath, ec);
    return cachePath;
}

std::string App::PackageId() { return "org.quorrel.game"; }

void App::ResetForTests() {
    platform = PlatformKind::Desktop;
    quitRequested = false;
    backKey = false;
    cachePath.clear();
    pageAddress.clear();
}

} // namespace engine
