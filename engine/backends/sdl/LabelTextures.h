// Each label's text drawn once into a texture and kept until what decides its look changes
// (text, size limits, boldness, wrapping, alignment or the rectangle). The colour is not part
// of it: a new colour only repaints the kept coverage into the same texture.
#pragma once
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/ShapeTextures.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine::sdl {

class LabelTextures {
public:
    // The drawn text: the texture and where its top-left corner lies, from the top-left corner
    // of the label's rectangle, y downwards.
    struct Drawn {
        TextureRef Texture;
        float X = 0;
        float Y = 0;
        float FontPx = 0; // the size used, after automatic fitting
    };

    LabelTextures(SDL_Renderer* renderer, const FontLibrary& fonts) : renderer(renderer), fonts(fonts) {}
    ~LabelTextures();
    LabelTextures(const LabelTextures&) = delete;
    LabelTextures& operator=(const LabelTextures&) = delete;

    // The label drawn in a rectangle of width x height; null when there is nothing to see.
    const Drawn* Get(const Label& label, float width, float height);
    // Called once per drawn frame: entries of labels not drawn for a while are released.
    void EndFrame();

    // How many times text has been laid out and drawn into a texture (the cache at work).
    std::uint64_t Renders() const { return renders; }
    static constexpr std::uint64_t KeepFrames = 120;

private:
    struct Key {
        std::string Text;
        float FontSize = 0, MinFontSize = 0;
        int Width = 0, Height = 0; // quarter pixels
        bool AutoSize = false, Bold = false, WordWrap = true;
        HAlign AlignH = HAlign::Center;
        VAlign AlignV = VAlign::Middle;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key Look;
        CoverageMask Mask;
        SDL_Color Colour{0, 0, 0, 0};
        Drawn Result;
        bool Rendered = false; // Result holds the drawing of Look (possibly nothing)
        std::uint64_t LastUse = 0;
    };

    void Render(const Key& key, float width, float height, Entry& entry);
    void Paint(Entry& entry, SDL_Color colour);

    SDL_Renderer* renderer;
    const FontLibrary& fonts;
    std::unordered_map<const Label*, Entry> entries;
    std::uint64_t frame = 0;
    std::uint64_t renders = 0;
};

} // namespace engine::sdl
