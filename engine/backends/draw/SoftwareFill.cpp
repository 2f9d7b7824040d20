// Splitting a fill at the place where SDL's row loop would switch from whole runs to single pixels.
#include "engine/backends/draw/SoftwareFill.h"

#include <algorithm>

namespace engine::draw {

SDL_Rect SoftwareFill::Pixels(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
            std::max(static_cast<int>(r.h), 1)};
}

std::vector<SDL_Rect> SoftwareFill::Split(const SDL_Rect& r) {
    if (r.w < RunPixels || r.h <= 0) return {r};
    // A row first goes pixel by pixel to a 16-byte boundary (rows of a target start on one), then
    // in whole runs; what is left of the row after the runs goes into a part of its own.
    const int lead = (4 - r.x % 4) % 4;
    const int rest = (r.w - lead) % RunPixels;
    if (rest == 0) return {r};
    if (r.w - rest < RunPixels) return {{r.x, r.y, lead, r.h}, {r.x + lead, r.y, r.w - lead, r.h}};
    return {{r.x, r.y, r.w - rest, r.h}, {r.x + r.w - rest, r.y, rest, r.h}};
}

void SoftwareFill::Fill(SDL_Renderer* renderer, const SDL_FRect& rect) {
    SDL_Rect r = Pixels(rect);
    // Clipped first (to the target and the clip rectangle), so the parts are those SDL's loop sees.
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer, &bounds.w, &bounds.h);
    if (!SDL_IntersectRect(&r, &bounds, &r)) return;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&r, &clip, &r)) return;
    }
    for (const SDL_Rect& part : Split(r)) {
        if (part.w <= 0) continue;
        const SDL_FRect f{static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.w),
                          static_cast<float>(part.h)};
        SDL_RenderFillRectF(renderer, &f);
    }
}

} // namespace engine::draw
