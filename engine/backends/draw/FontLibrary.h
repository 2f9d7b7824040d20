// The two DejaVu faces (regular and bold), found on the system at run time and read once. Also
// the measurer the rich-text layout uses, so layout and drawing agree to the pixel. Measuring
// (which the automatic fitting does at many sizes) and drawing go through one font object per
// face set to each size in turn, which measures and draws as one opened at that size does, for a
// fifth of the cost of opening one (and of its text shaping's first use); each text is drawn
// once into its texture, so the glyph cache a change of size empties is little loss.
#pragma once
#include "engine/ui/RichText.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::draw {

class FontLibrary : public TextMeasurer {
public:
    // Loads both faces from where the system keeps them (FontFiles.h); on failure `error` says
    // what is missing.
    bool Load(std::string& error);
    // Loads both faces from these files (tests, other installs).
    bool LoadFiles(const std::string& regular, const std::string& bold, std::string& error);
    ~FontLibrary() override;

    // A font object of its own at a whole pixel size (rounded, at least 1, at most MaxPx); null
    // before Load.
    TTF_Font* Font(float px, bool bold) const;
    // The face's shared font object set to that size, valid until the next call asks another
    // size (what measuring and drawing use).
    TTF_Font* SizedFont(float px, bool bold) const;

    float Width(std::string_view utf8, float px, bool bold) const override;
    float LineHeight(float px) const override;
    float Ascent(float px) const override;

    static constexpr int MaxPx = 1000;
    // More sizes than this in use at once and the least recently used are closed.
    static constexpr std::size_t MaxOpenFonts = 96;
    static constexpr std::size_t MaxWidths = 50000;

private:
    // A file's bytes: mapped read-only where the system can, so its pages come from the page cache
    // only as the font engine reads them (nothing zeroed or copied at the start), else read whole.
    class FileBytes {
    public:
        FileBytes() = default;
        ~FileBytes() { clear(); }
        FileBytes(const FileBytes&) = delete;
        FileBytes& operator=(const FileBytes&) = delete;
        bool Load(const std::string& path);
        const unsigned char* data() const { return mapped ? mapped : copy.data(); }
        std::size_t size() const { return mapped ? mappedSize : copy.size(); }
        bool empty() const { return size() == 0; }
        void clear();

    private:
        unsigned char* mapped = nullptr;
        std::size_t mappedSize = 0;
        std::vector<unsigned char> copy;
    };
    struct Face {
        std::string Path;
        FileBytes Bytes;
    };
    struct Open {
        TTF_Font* Font = nullptr;
        unsigned long LastUse = 0;
    };
    Face faces[2];
    mutable std::map<std::pair<bool, int>, Open> open;
    struct Measuring {
        TTF_Font* Font = nullptr;
        int Px = 0;
    };
    mutable Measuring measuring[2];
    TTF_Font* MeasuringFont(int px, bool bold) const; // set to px
    static int Advance(TTF_Font* font, std::string_view utf8);
    mutable std::unordered_map<std::string, float> widths; // by face, whole pixel size and text
    mutable unsigned long useClock = 0;

    void CloseAll();
};

} // namespace engine::draw
