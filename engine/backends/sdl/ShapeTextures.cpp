/*
 * Turns coverage masks into white textures and caches them by shape kind and dimensions. Sprite
 * and RoundedRect check their sizes and build a key, and Lookup paints only when that key is
 * absent. The cache owns the textures it hands out, and EndFrame destroys those left unused for
 * more than KeepFrames frames.
 */
#include "engine/backends/sdl/ShapeTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}
// Rounds to quarter pixels for the key: 2.0 and 2.1 both give 8, so they share whichever texture
// was painted first.
int Quarter(float v) { return static_cast<int>(std::lround(v * 4.0f)); }
} // namespace

TextureRef MakeMaskTexture(SDL_Renderer* renderer, const CoverageMask& mask) {
    TextureRef ref;
    if (mask.Width <= 0 || mask.Height <= 0) return ref;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, mask.Width, mask.Height);
    if (!texture) return ref;
    std::vector<Uint32> pixels(mask.Alpha.size());
    // Alpha goes in the top byte over white: coverage 128 becomes 0x80FFFFFF.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (Uint32{mask.Alpha[i]} << 24) | 0x00FFFFFFu;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), mask.Width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ref.Texture = texture;
    ref.Width = mask.Width;
    ref.Height = mask.Height;
    // Stamps start at 1, so 0 stays with empty references.
    ref.Stamp = NextStamp();
    return ref;
}

void DestroyTexture(TextureRef& texture) {
    if (texture.Texture) SDL_DestroyTexture(texture.Texture);
    texture = {};
}

ShapeTextures::~ShapeTextures() {
    for (auto& [key, entry] : entries) DestroyTexture(entry.Texture);
}

template <class Paint>
TextureRef ShapeTextures::Lookup(const Key& key, Paint paint) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        Entry entry;
        entry.Texture = MakeMaskTexture(renderer, paint());
        // A failed texture is not cached, so the next request paints again.
        if (!entry.Texture) return {};
        it = entries.emplace(key, entry).first;
    }
    it->second.LastUse = frame;
    return it->second.Texture;
}

TextureRef ShapeTextures::Sprite(SpriteId sprite, int size) {
    if (!SpritePainter::Exists(static_cast<int>(sprite)) || size <= 0 || size > MaxSide) return {};
    return Lookup({0, static_cast<int>(sprite), size, 0, 0}, [&] { return SpritePainter::Paint(sprite, size); });
}

TextureRef ShapeTextures::RoundedRect(int width, int height, float radius, float outline) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return {};
    // Clamped before the key is built, so a radius of 30 on a 40 by 20 box becomes 10 and shares
    // that entry.
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2.0f);
    outline = std::max(0.0f, outline);
    return Lookup({1, width, height, Quarter(radius), Quarter(outline)},
                  [&] { return SpritePainter::RoundedRect(width, height, radius, outline); });
}

void ShapeTextures::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        // An entry last used at frame 10 survives at 310 and goes at 311.
        if (frame - it->second.LastUse > KeepFrames) {
            DestroyTexture(it->second.Texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::sdl
