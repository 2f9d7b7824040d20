// Opaque rectangle fills for SDL's software renderer, split so each part stays on SDL's fast path.
// SDL fills rows of 4-byte pixels in 64-byte runs written past the cache and finishes a row's rest
// pixel by pixel; where both kinds of store meet in a row (any width that leaves a rest) the fill
// runs several times slower, which is most of the narrow sides of a rounded rectangle. A part whose
// rows are only whole runs, and a part narrower than one run, are each fast.
#pragma once
#include <SDL.h>

#include <vector>

namespace engine::draw {

class SoftwareFill {
public:
    // The pixels SDL's software renderer fills for `rect` (it truncates position and size).
    static SDL_Rect Pixels(const SDL_FRect& rect);
    // `rect` (whole pixels) as the parts to fill one after another; the same pixels in all.
    static std::vector<SDL_Rect> Split(const SDL_Rect& rect);
    // Fills `rect` in the renderer's draw colour without blending, exactly as SDL_RenderFillRectF
    // does, within the current clip rectangle.
    static void Fill(SDL_Renderer* renderer, const SDL_FRect& rect);

    static constexpr int RunPixels = 16; // 64 bytes of 4-byte pixels
};

} // namespace engine::draw
