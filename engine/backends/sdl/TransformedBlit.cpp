#include "engine/backends/sdl/TransformedBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {

bool BlendTransformed(SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, const SDL_FPoint quad[4]) {
    if (!target || !texture || target->format->BytesPerPixel != 4 || target->format->Rmask != 0x00ff0000u ||
        target->format->Gmask != 0x0000ff00u || target->format->Bmask != 0x000000ffu)
        return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || tw <= 0 || th <= 0 || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND))
        return false;
    Uint8 mr = 255, mg = 255, mb = 255, ma = 255;
    SDL_GetTextureColorMod(texture, &mr, &mg, &mb);
    SDL_GetTextureAlphaMod(texture, &ma);
    if (mr != 255 || mg != 255 || mb != 255 || ma != 255) return false;

    const SDL_FPoint tl = quad[0], tr = quad[1], bl = quad[3];
    const float ux = tr.x - tl.x, uy = tr.y - tl.y, vx = bl.x - tl.x, vy = bl.y - tl.y;
    const float det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-6f) return true; // no area: nothing to draw
    // The pixels the quad may touch, within the clip and the target.
    float x0 = quad[0].x, x1 = x0, y0 = quad[0].y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, quad[k].x), x1 = std::max(x1, quad[k].x);
        y0 = std::min(y0, quad[k].y), y1 = std::max(y1, quad[k].y);
    }
    SDL_Rect area{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    area.w = static_cast<int>(std::ceil(x1)) - area.x;
    area.h = static_cast<int>(std::ceil(y1)) - area.y;
    SDL_Rect bounds{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &bounds, &area) || !SDL_IntersectRect(&area, &clip, &area)) return true;

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        SDL_UnlockTexture(texture);
        return false;
    }
    // A target pixel's centre p = tl + s u + t v with s, t in [0, 1) lies on the texture at
    // (s * width, t * height); s and t change by a constant step along a row.
    const float sx = vy / det, sy = -vx / det, txs = -uy / det, tys = ux / det;
    const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
    const bool blend = mode == SDL_BLENDMODE_BLEND;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const float dx = static_cast<float>(area.x) + 0.5f - tl.x, dy = static_cast<float>(y) + 0.5f - tl.y;
        float s = dx * sx + dy * sy, t = dx * txs + dy * tys;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
        for (int x = area.x; x < area.x + area.w; ++x, s += sx, t += txs) {
            if (s < 0 || t < 0 || s >= 1 || t >= 1) continue;
            const int u = std::min(static_cast<int>(s * fw), tw - 1), v = std::min(static_cast<int>(t * fh), th - 1);
            const std::uint32_t c = *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) + v * pitch + u * 4);
            const std::uint32_t a = c >> 24;
            if (!blend || a == 255) {
                row[x] = (row[x] & 0xff000000u) | (c & 0x00ffffffu);
                continue;
            }
            if (a == 0) continue;
            // dst + (src - dst) * alpha / 256, red and blue side by side, then green, computed
            // as SDL's own blend of these formats computes it (so edges match its copies).
            const std::uint32_t d = row[x];
            const std::uint32_t rb = ((d & 0xff00ffu) + (((c & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu;
            const std::uint32_t g = ((d & 0xff00u) + (((c & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u;
            const std::uint32_t out = (d & 0xff000000u) | rb | g;
            row[x] = out;
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(texture);
    return true;
}

} // namespace engine::sdl
