// Textures of our painted shapes (icons and rounded rectangles), made once per shape and pixel
// size and kept while they are in use. All are white with the shape in the alpha channel, so one
// texture serves every colour through colour modulation.
#pragma once
#include "engine/backends/sdl/SpritePainter.h"

#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct TextureRef {
    SDL_Texture* Texture = nullptr;
    int Width = 0;
    int Height = 0;
    std::uint64_t Stamp = 0; // unique per texture ever made, so a reused address never looks unchanged
    explicit operator bool() const { return Texture != nullptr; }
};

// A white texture with the mask as its alpha; null texture when the mask is empty or SDL fails.
TextureRef MakeMaskTexture(SDL_Renderer* renderer, const CoverageMask& mask);
void DestroyTexture(TextureRef& texture);

class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer) : renderer(renderer) {}
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    TextureRef Sprite(SpriteId sprite, int size);
    TextureRef RoundedRect(int width, int height, float radius, float outline);
    // Called once per drawn frame: textures unused for a while are released.
    void EndFrame();
    std::size_t Count() const { return entries.size(); }

    static constexpr int MaxSide = 4096;
    static constexpr std::uint64_t KeepFrames = 300;

private:
    using Key = std::tuple<int, int, int, int, int>; // kind, a, b, c, d
    struct Entry {
        TextureRef Texture;
        std::uint64_t LastUse = 0;
    };
    template <class Paint>
    TextureRef Lookup(const Key& key, Paint paint);
    SDL_Renderer* renderer;
    std::map<Key, Entry> entries;
    std::uint64_t frame = 0;
};

} // namespace engine::sdl
