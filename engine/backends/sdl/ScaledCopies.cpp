/*
 * Keeps one stretched texture per source stamp and target size, so a repeated request costs a map
 * lookup. Get marks the copy it returns with the current frame number, and EndFrame destroys those
 * without that mark, so a returned pointer is good only until a sweep finds it unused. Failures
 * are not stored and are tried again on the next call.
 */
#include "engine/backends/sdl/ScaledCopies.h"

namespace engine::sdl {

ScaledCopies::~ScaledCopies() {
    for (auto& [key, copy] : copies) SDL_DestroyTexture(copy.Texture);
}

SDL_Texture* ScaledCopies::Get(const TextureRef& source, int width, int height) {
    if (!source || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return nullptr;
    const auto key = std::make_tuple(source.Stamp, width, height);
    if (auto it = copies.find(key); it != copies.end()) {
        it->second.LastUse = frame;
        return it->second.Texture;
    }
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // Locking needs a streaming texture, so static ones, such as those MakeMaskTexture creates,
    // get null here.
    if (SDL_QueryTexture(source.Texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer's streaming textures are its own pictures: locking one gives its pixels.
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    bool ok = false;
    if (SDL_LockTexture(source.Texture, nullptr, &from, &fromPitch) == 0) {
        if (SDL_LockTexture(texture, nullptr, &to, &toPitch) == 0) {
            // These surfaces only wrap the locked memory, so they are freed before the unlock ends
            // access to it.
            SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(from, w, h, 32, fromPitch, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(to, width, height, 32, toPitch, SDL_PIXELFORMAT_ARGB8888);
            ok = a && b && SDL_SoftStretchLinear(a, nullptr, b, nullptr) == 0;
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            SDL_UnlockTexture(texture);
        }
        SDL_UnlockTexture(source.Texture);
    }
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    copies[key] = {texture, frame};
    return texture;
}

void ScaledCopies::EndFrame() {
    for (auto it = copies.begin(); it != copies.end();) {
        if (it->second.LastUse != frame) { // a size not shown this frame: a grow-in has moved on
            SDL_DestroyTexture(it->second.Texture);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
    // Advances after the sweep; done earlier, it would make every copy look unused.
    ++frame;
}

} // namespace engine::sdl
