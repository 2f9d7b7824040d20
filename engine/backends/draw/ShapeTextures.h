// Textures of our painted shapes (icons and rounded rectangles). A shape's mask is painted once
// per pixel size; its textures carry the colour baked in, because SDL's software renderer copies
// a plain texture several times faster than one it must tint on the way. The few colours a
// shape shows at once are kept; a colour being faded through makes short-lived ones.
#pragma once
#include "engine/backends/draw/SpritePainter.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

namespace engine::draw {

struct TextureRef {
    SDL_Texture* Texture = nullptr;
    int Width = 0;
    int Height = 0;
    std::uint64_t Stamp = 0; // unique per texture content ever made, so a reused address never looks unchanged
    explicit operator bool() const { return Texture != nullptr; }
};

// A stamp no texture's content ever had (for a part of a texture whose pixels changed).
std::uint64_t NewTextureStamp();
// A texture of the mask in `colour` (its alpha times the mask's); null when empty or SDL fails.
TextureRef MakeMaskTexture(SDL_Renderer* renderer, const CoverageMask& mask, SDL_Color colour);
// Repaints a texture made from a mask of the same size in another colour.
bool RecolourMaskTexture(TextureRef& texture, const CoverageMask& mask, SDL_Color colour);
// Repaints the columns [x, x + w) of a texture made from a mask of the same size (the rest holds
// the same pixels already); the texture gets a new stamp.
bool RepaintMaskColumns(TextureRef& texture, const CoverageMask& mask, SDL_Color colour, int x, int w);
// A texture for the mask, not painted yet (a large one is then painted a band at a time).
TextureRef MakeBlankMaskTexture(SDL_Renderer* renderer, const CoverageMask& mask);
// Paints `count` rows of the mask from `first` into such a texture; the last band gives it a
// new stamp (its content is new).
bool PaintMaskRows(TextureRef& texture, const CoverageMask& mask, SDL_Color colour, int first, int count);
void DestroyTexture(TextureRef& texture);

class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer) : renderer(renderer) {}
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    TextureRef Sprite(SpriteId sprite, int size, SDL_Color colour);
    TextureRef RoundedRect(int width, int height, float radius, float outline, SDL_Color colour);
    // Called once per drawn frame: textures and masks unused for a while are released.
    void EndFrame();
    std::size_t TextureCount() const;

    static constexpr int MaxSide = 4096;
    static constexpr std::uint64_t KeepFrames = 300;
    // Colours of one shape kept beyond those drawn this frame.
    static constexpr std::size_t SpareColours = 3;

private:
    using Key = std::tuple<int, int, int, int, int>; // kind, a, b, c, d
    struct Coloured {
        TextureRef Texture;
        std::uint64_t LastUse = 0;
    };
    struct Shape {
        std::unique_ptr<CoverageMask> Mask;
        std::map<std::uint32_t, Coloured> Colours; // by RGBA
        std::uint64_t LastUse = 0;
    };
    template <class Paint>
    TextureRef Lookup(const Key& key, SDL_Color colour, Paint paint);

    SDL_Renderer* renderer;
    std::map<Key, Shape> shapes;
    std::uint64_t frame = 0;
};

} // namespace engine::draw
