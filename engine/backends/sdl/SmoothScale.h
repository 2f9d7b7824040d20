// The window's picture: the screen's pixels scaled smoothly into the window, each window pixel
// exactly as SDL's linear stretch of the whole picture makes it (the same fixed-point steps,
// edges and rounding), but for any part on its own. A frame that changed in a few places then
// scales just the window pixels those places reach, and the window holds the same picture as
// after a whole copy, with no seam where a part meets the rest.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

class SmoothScale {
public:
    // The picture's size and the size it is shown at; kept until they change.
    void Set(int sourceWidth, int sourceHeight, int shownWidth, int shownHeight);
    int ShownWidth() const { return dstW; }
    int ShownHeight() const { return dstH; }
    // The shown pixels (from the shown picture's top left) that the source rectangle's pixels
    // go into; empty when none.
    SDL_Rect Reach(const SDL_Rect& source) const;
    // Writes the shown pixels of `part` (from the shown picture's top left) into `to`, whose
    // pixel (at.x, at.y) is the shown picture's top left. Both surfaces have 4-byte pixels of
    // one format; `from` is the whole picture, of the size Set was given.
    void Run(const SDL_Surface* from, SDL_Surface* to, SDL_Point at, const SDL_Rect& part) const;

private:
    struct Tap {
        int Index; // first source pixel of the two it mixes
        int Frac;  // weight of the second, of 128
        int Step;  // 1, or 0 where it reads one pixel (the top and bottom edge rows)
    };
    static void Steps(int source, int shown, std::vector<Tap>& taps);
    int srcW = 0, srcH = 0, dstW = 0, dstH = 0;
    std::vector<Tap> columns, rows;
};

} // namespace engine::sdl
