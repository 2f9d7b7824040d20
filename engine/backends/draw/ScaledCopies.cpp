#include "engine/backends/draw/ScaledCopies.h"

#include <algorithm>

namespace engine::draw {

ScaledCopies::~ScaledCopies() {
    for (Copy& copy : copies) SDL_DestroyTexture(copy.Texture);
}

SDL_Texture* ScaledCopies::Get(const TextureRef& source, int width, int height, bool smooth) {
    if (!source || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return nullptr;
    for (Copy& copy : copies)
        if (copy.Source == source.Stamp && copy.Width == width && copy.Height == height && copy.Smooth == smooth) {
            copy.LastUse = frame;
            return copy.Texture;
        }
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(source.Texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    // One of this source's not shown yet this frame, with room: a drawn copy may still wait in the
    // renderer's queue, so one shown this frame is never painted over.
    for (Copy& copy : copies)
        if (copy.Source == source.Stamp && copy.LastUse != frame && width <= copy.RoomW && height <= copy.RoomH)
            return Stretch(source, copy, width, height, smooth) ? copy.Texture : nullptr;
    // The first size shown gets a texture of its own size (a grow-in's first frames show it
    // small, and a frame making dozens of copies at once should not pay for room they do not
    // use yet); a size that outgrows it gets one as large as the source, or a little more than
    // asked when larger, which the rest of the grow-in then reuses.
    const bool outgrown = std::any_of(copies.begin(), copies.end(), [&](const Copy& c) { return c.Source == source.Stamp; });
    Copy copy;
    copy.Source = source.Stamp;
    copy.RoomW = !outgrown ? width : width <= w ? w : std::min(MaxSide, width + width / 8);
    copy.RoomH = !outgrown ? height : height <= h ? h : std::min(MaxSide, height + height / 8);
    if (outgrown) copy.RoomW = std::max(copy.RoomW, width), copy.RoomH = std::max(copy.RoomH, height);
    copy.Texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, copy.RoomW, copy.RoomH);
    if (!copy.Texture) return nullptr;
    SDL_SetTextureBlendMode(copy.Texture, SDL_BLENDMODE_BLEND);
    if (!Stretch(source, copy, width, height, smooth)) {
        SDL_DestroyTexture(copy.Texture);
        return nullptr;
    }
    copies.push_back(copy);
    return copy.Texture;
}

bool ScaledCopies::Stretch(const TextureRef& source, Copy& into, int width, int height, bool smooth) {
    int w = 0, h = 0;
    SDL_QueryTexture(source.Texture, nullptr, nullptr, &w, &h);
    // The software renderer's streaming textures are its own pictures: locking one gives its pixels.
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    bool ok = false;
    const SDL_Rect part{0, 0, width, height};
    if (SDL_LockTexture(source.Texture, nullptr, &from, &fromPitch) == 0) {
        if (SDL_LockTexture(into.Texture, &part, &to, &toPitch) == 0) {
            SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(from, w, h, 32, fromPitch, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(to, width, height, 32, toPitch, SDL_PIXELFORMAT_ARGB8888);
            ok = a && b && (smooth ? SDL_SoftStretchLinear(a, nullptr, b, nullptr) : SDL_SoftStretch(a, nullptr, b, nullptr)) == 0;
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            SDL_UnlockTexture(into.Texture);
        }
        SDL_UnlockTexture(source.Texture);
    }
    into.Width = ok ? width : 0;
    into.Height = ok ? height : 0;
    into.Smooth = smooth;
    into.LastUse = frame;
    return ok;
}

void ScaledCopies::EndFrame() {
    // A copy not shown this frame: its grow-in is over, or its source went.
    for (Copy& copy : copies)
        if (copy.LastUse != frame) SDL_DestroyTexture(copy.Texture);
    copies.erase(std::remove_if(copies.begin(), copies.end(), [&](const Copy& c) { return c.LastUse != frame; }),
                 copies.end());
    ++frame;
}

} // namespace engine::draw
