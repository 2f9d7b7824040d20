// Font files are mapped (or read) into memory once and every size opens from those bytes, which is
// much cheaper than reopening the file for each size the automatic fitting tries.
#include "engine/backends/draw/FontLibrary.h"

#include "engine/backends/draw/FontFiles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine::draw {

namespace {

// In one read of the whole size, not character by character (a few ms for the two faces).
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace

bool FontLibrary::FileBytes::Load(const std::string& path) {
    clear();
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) { // a folder opens too, but holds no face
        ::close(fd);
        return false;
    }
    if (info.st_size > 0) {
        void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            mapped = static_cast<unsigned char*>(at);
            mappedSize = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd);
    if (mapped) return true;
#endif
    return ReadFile(path, copy);
}

void FontLibrary::FileBytes::clear() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    if (mapped) ::munmap(mapped, mappedSize);
#endif
    mapped = nullptr;
    mappedSize = 0;
    copy.clear();
}

namespace {

int WholePx(float px) {
    if (!std::isfinite(px)) return 1;
    return std::clamp(static_cast<int>(std::lround(px)), 1, FontLibrary::MaxPx);
}

} // namespace

bool FontLibrary::Load(std::string& error) {
    const auto files = FindGameFonts(error);
    return files && LoadFiles(files->Regular, files->Bold, error);
}

bool FontLibrary::LoadFiles(const std::string& regular, const std::string& bold, std::string& error) {
    CloseAll();
    const std::string paths[2] = {regular, bold};
    for (int i = 0; i < 2; ++i) {
        faces[i].Path = paths[i];
        if (!faces[i].Bytes.Load(paths[i])) {
            error = "cannot read font " + paths[i];
            faces[0].Bytes.clear();
            faces[1].Bytes.clear();
            return false;
        }
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font engine: ") + TTF_GetError();
        return false;
    }
    if (!Font(16, false) || !Font(16, true)) {
        error = std::string("cannot open font: ") + TTF_GetError();
        return false;
    }
    return true;
}

FontLibrary::~FontLibrary() { CloseAll(); }

void FontLibrary::CloseAll() {
    widths.clear();
    for (Measuring& m : measuring) {
        if (m.Font) TTF_CloseFont(m.Font);
        m = {};
    }
    for (auto& [key, entry] : open) TTF_CloseFont(entry.Font);
    open.clear();
}

TTF_Font* FontLibrary::Font(float px, bool bold) const {
    const Face& face = faces[bold ? 1 : 0];
    if (face.Bytes.empty()) return nullptr;
    const auto key = std::make_pair(bold, WholePx(px));
    auto it = open.find(key);
    if (it == open.end()) {
        if (open.size() >= MaxOpenFonts) {
            auto oldest = std::min_element(open.begin(), open.end(),
                                           [](auto& a, auto& b) { return a.second.LastUse < b.second.LastUse; });
            TTF_CloseFont(oldest->second.Font);
            open.erase(oldest);
        }
        SDL_RWops* rw = SDL_RWFromConstMem(face.Bytes.data(), static_cast<int>(face.Bytes.size()));
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, key.second) : nullptr;
        if (!font) return nullptr;
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        it = open.emplace(key, Open{font, 0}).first;
    }
    it->second.LastUse = ++useClock;
    return it->second.Font;
}

TTF_Font* FontLibrary::SizedFont(float px, bool bold) const { return MeasuringFont(WholePx(px), bold); }

TTF_Font* FontLibrary::MeasuringFont(int px, bool bold) const {
    Measuring& m = measuring[bold ? 1 : 0];
    const Face& face = faces[bold ? 1 : 0];
    if (face.Bytes.empty()) return nullptr;
    if (!m.Font) {
        SDL_RWops* rw = SDL_RWFromConstMem(face.Bytes.data(), static_cast<int>(face.Bytes.size()));
        m.Font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        if (!m.Font) return nullptr;
        TTF_SetFontHinting(m.Font, TTF_HINTING_LIGHT);
        m.Px = px;
    }
    if (m.Px != px) {
        if (TTF_SetFontSize(m.Font, px) != 0) return nullptr;
        m.Px = px;
    }
    return m.Font;
}

namespace {

// The code point at text[i] (U+FFFD for a bad byte, which the layout never hands over), moving i on.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int more = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0) return 0xFFFD;
    char32_t cp = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

// The pen's travel over the text: the glyphs' advances and the kerning between them.
int FontLibrary::Advance(TTF_Font* font, std::string_view utf8) {
    int total = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        int advance = 0;
        if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) == 0) total += advance;
        if (previous) total += TTF_GetFontKerningSizeGlyphs32(font, previous, cp);
        previous = cp;
    }
    return total;
}

// Fitting a text tries many sizes and measures each word at each of them, again on every visit
// of a screen: the widths are kept (a few hundred kilobytes at most; cleared past MaxWidths).
float FontLibrary::Width(std::string_view utf8, float px, bool bold) const {
    if (utf8.empty() || faces[bold ? 1 : 0].Bytes.empty()) return 0;
    const int whole = WholePx(px);
    std::string key(sizeof whole + 1, '\0');
    key[0] = bold ? 'b' : 'r';
    std::memcpy(key.data() + 1, &whole, sizeof whole);
    key.append(utf8);
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    TTF_Font* font = MeasuringFont(whole, bold);
    if (!font) return 0;
    int w = 0, h = 0;
    const std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    // The drawn size ends at the last glyph's ink or the pen, each rounded down, which loses a
    // little of the pen's travel (a space measures 7 px at 24 px but moves the pen 7.6): the
    // width is the larger of it and the advances, so words and spaces laid side by side keep
    // the font's spacing.
    w = std::max(w, Advance(font, utf8));
    if (widths.size() >= MaxWidths) widths.clear();
    widths.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

float FontLibrary::LineHeight(float px) const {
    TTF_Font* font = MeasuringFont(WholePx(px), false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : WholePx(px) * 1.17f;
}

float FontLibrary::Ascent(float px) const {
    TTF_Font* font = MeasuringFont(WholePx(px), false);
    return font ? static_cast<float>(TTF_FontAscent(font)) : WholePx(px) * 0.93f;
}

} // namespace engine::draw
