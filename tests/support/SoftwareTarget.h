// A small software drawing target for renderer tests: SDL's software renderer over a surface of
// a given size and pixel format, cleared to one colour, its pixels read back after a flush.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace quorrel {

struct SoftwareTarget {
    SDL_Surface* Surface;
    SDL_Renderer* Renderer;
    SoftwareTarget(int width, int height, Uint32 format)
        : Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          Renderer(Surface ? SDL_CreateSoftwareRenderer(Surface) : nullptr) {}
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget() {
        if (Renderer) SDL_DestroyRenderer(Renderer);
        if (Surface) SDL_FreeSurface(Surface);
    }
    void Clear() {
        SDL_SetRenderDrawColor(Renderer, 20, 40, 60, 255);
        SDL_RenderClear(Renderer);
        SDL_RenderFlush(Renderer);
    }
    // Every byte of the surface, row padding included.
    std::vector<std::uint8_t> Bytes() {
        SDL_RenderFlush(Renderer);
        const auto* p = static_cast<const std::uint8_t*>(Surface->pixels);
        return {p, p + static_cast<std::size_t>(Surface->pitch) * Surface->h};
    }
    // Each pixel's colour without its fourth byte, row by row.
    std::vector<std::uint32_t> Colours() {
        SDL_RenderFlush(Renderer);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < Surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(Surface->pixels) + y * Surface->pitch);
            for (int x = 0; x < Surface->w; ++x) out.push_back(row[x] & 0xffffffu);
        }
        return out;
    }
};

// A streaming texture in ARGB8888, blended, each texel given by `texel(x, y)`.
template <typename Texel>
SDL_Texture* PaintedTexture(SDL_Renderer* renderer, int w, int h, Texel texel) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(t, nullptr, &pixels, &pitch);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch)[x] = texel(x, y);
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

} // namespace quorrel
