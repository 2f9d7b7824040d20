// Our own icons and rounded rectangles, painted by code into coverage masks (one byte of alpha a
// pixel, rows top first), so the game ships no image files. Shapes are signed distance fields in
// a unit square, which gives clean antialiased edges at any size.
#pragma once
#include "engine/ui/Sprites.h"

#include <cstdint>
#include <vector>

namespace engine::draw {

struct CoverageMask {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Alpha; // Width * Height, rows top first

    std::uint8_t At(int x, int y) const { return Alpha[static_cast<std::size_t>(y) * Width + x]; }
};

class SpritePainter {
public:
    // The sprite in a size x size square; an empty mask for None, Count or any other index.
    static CoverageMask Paint(SpriteId sprite, int size);
    // The same mask the plain way, every pixel's own distance (slower: Paint skips the parts well
    // inside or outside the shape).
    static CoverageMask PaintEachPixel(SpriteId sprite, int size);
    // A w x h rectangle with corners of `radius` pixels (clamped to half the shorter side); with
    // `outline` > 0 only a frame of that width along the edge.
    static CoverageMask RoundedRect(int width, int height, float radius, float outline);
    // Whether an index names a sprite we can paint (the <sprite=N> tag may name any number).
    static bool Exists(int index) { return index >= 0 && index < static_cast<int>(SpriteId::Count); }
};

} // namespace engine::draw
