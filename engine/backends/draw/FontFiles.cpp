// Finding the game's faces: by family and weight through fontconfig, or in one fixed folder.
#include "engine/backends/draw/FontFiles.h"

#if !defined(QUORREL_FONT_DIR) && defined(__EMSCRIPTEN__)
#define QUORREL_FONT_DIR "/fonts" // where the browser build preloads its two faces
#endif

#ifdef QUORREL_FONT_DIR
#include <filesystem>
#else
#include <fontconfig/fontconfig.h>
#endif

namespace engine::draw {

namespace {
constexpr const char* Missing = " (install the package fonts-dejavu-core)";
constexpr const char* Family = "DejaVu Sans";
} // namespace

#ifdef QUORREL_FONT_DIR

std::optional<FontFiles> FindGameFonts(std::string& error) {
    const std::filesystem::path dir(QUORREL_FONT_DIR);
    FontFiles files{(dir / "DejaVuSans.ttf").string(), (dir / "DejaVuSans-Bold.ttf").string()};
    std::error_code ec;
    if (std::filesystem::is_regular_file(files.Regular, ec) && std::filesystem::is_regular_file(files.Bold, ec))
        return files;
    error = "fonts not found: DejaVuSans.ttf and DejaVuSans-Bold.ttf are not in " + dir.string() + Missing;
    return std::nullopt;
}

#else

namespace {

// The file of the face of `Family` at `weight`, or empty when fontconfig has none: it always
// offers its closest match, so the match is only taken when it is that family at that weight.
std::string Face(FcConfig* config, int weight) {
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family));
    FcPatternAddInteger(want, FC_WEIGHT, weight);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(want, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(want, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, want, &result);
    FcPatternDestroy(want);
    if (!match) return {};
    std::string path;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int matchedWeight = -1, matchedWidth = -1;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(family)) == Family &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight) == FcResultMatch && matchedWeight == weight &&
        (FcPatternGetInteger(match, FC_WIDTH, 0, &matchedWidth) != FcResultMatch || matchedWidth == FC_WIDTH_NORMAL) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    return path;
}

} // namespace

std::optional<FontFiles> FindGameFonts(std::string& error) {
    if (!FcInit()) {
        error = std::string("fonts not found: fontconfig cannot start") + Missing;
        return std::nullopt;
    }
    FcConfig* config = FcConfigGetCurrent();
    FontFiles files{Face(config, FC_WEIGHT_REGULAR), Face(config, FC_WEIGHT_BOLD)};
    if (!files.Regular.empty() && !files.Bold.empty()) return files;
    error = "fonts not found: fontconfig knows no ";
    if (files.Regular.empty()) error += files.Bold.empty() ? "DejaVu Sans nor DejaVu Sans Bold" : "DejaVu Sans";
    else error += "DejaVu Sans Bold";
    error += Missing;
    return std::nullopt;
}

#endif

} // namespace engine::draw
