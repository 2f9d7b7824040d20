// Where the game's two faces, DejaVu Sans and DejaVu Sans Bold, are on this system. The desktop
// asks fontconfig; a build without it (the browser's, whose files sit in its own file system)
// defines QUORREL_FONT_DIR, the folder that holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
#pragma once
#include <optional>
#include <string>

namespace engine::draw {

struct FontFiles {
    std::string Regular;
    std::string Bold;
};

// The two files, or nothing with `error` saying what is missing and how to get it.
std::optional<FontFiles> FindGameFonts(std::string& error);

} // namespace engine::draw
