// Split fills for SDL's software renderer: the same pixels as one plain fill, whatever the
// rectangle's fractions, alignment, width or clipping.
#include "engine/backends/draw/SoftwareFill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorrel {

using engine::draw::SoftwareFill;

namespace {

// Compares pictures byte by byte: a rectangle is filled by SDL in one call, then by SoftwareFill
// on the same cleared surface, and the two copies of the pixels must match. The target owns the
// surface and the software renderer that draws into it, and each comparison calls Clear, sets the
// clip, fills, then reads Pixels. A second test looks at the split alone, with no renderer.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 300, 120, 32, SDL_PIXELFORMAT_RGB888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Target() {
        // The renderer goes first because it draws into the surface; either may be null if
        // creation failed.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void Clear() {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 100, 50, 255);
    }
    std::vector<Uint8> Pixels() {
        // SDL may hold draw calls back in a queue, so they are carried out before the surface's
        // memory is read.
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(surface->pitch) * surface->h};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace

TEST(SoftwareFill, FillsExactlyWhatOnePlainFillDoes) {
    Target t;
    ASSERT_TRUE(t.renderer) << SDL_GetError();
    const SDL_FRect rects[] = {
        {10, 10, 24, 80},      {11, 5, 24, 80},     {101, 3, 128, 100},  {3, 0, 17, 50},
        {2.7f, 4.2f, 40.6f, 9.9f}, {0, 0, 300, 120}, {-5.5f, -3, 60.2f, 30}, {250, 100, 90, 40},
        {7, 7, 16, 16},        {9, 9, 15, 3},       {13, 20, 0.4f, 0.4f},  {5, 5, 1000, 1},
    };
    // A width of 0 stands for no clipping: the loop then passes a null rectangle instead of this
    // one.
    const SDL_Rect clips[] = {{0, 0, 0, 0}, {13, 6, 101, 70}};
    for (const SDL_Rect& clip : clips)
        for (const SDL_FRect& r : rects) {
            t.Clear();
            SDL_RenderSetClipRect(t.renderer, clip.w > 0 ? &clip : nullptr);
            SDL_RenderFillRectF(t.renderer, &r);
            const std::vector<Uint8> plain = t.Pixels();
            t.Clear();
            SDL_RenderSetClipRect(t.renderer, clip.w > 0 ? &clip : nullptr);
            SoftwareFill::Fill(t.renderer, r);
            EXPECT_TRUE(plain == t.Pixels()) << "rect " << r.x << "," << r.y << " " << r.w << "x" << r.h
                                             << (clip.w > 0 ? " clipped" : "");
        }
}

TEST(SoftwareFill, PartsAreWholeRunsOrNarrowerThanOne) {
    for (int x = 0; x < 8; ++x)
        for (int w : {1, 15, 16, 17, 19, 24, 48, 63, 128, 1080}) {
            const SDL_Rect r{x, 2, w, 5};
            int covered = 0, right = x;
            for (const SDL_Rect& p : SoftwareFill::Split(r)) {
                EXPECT_EQ(p.x, right) << "parts follow each other";
                EXPECT_EQ(p.y, r.y);
                EXPECT_EQ(p.h, r.h);
                // Pixels from the part's left edge to the next x that is a multiple of 4: at x 5
                // it is 3, at x 8 the outer remainder turns 4 into 0. A part at least one run wide
                // must be this lead plus whole runs.
                const int lead = (4 - p.x % 4) % 4;
                EXPECT_TRUE(p.w < SoftwareFill::RunPixels || (p.w - lead) % SoftwareFill::RunPixels == 0)
                    << "x " << x << " w " << w << ": part " << p.x << "+" << p.w;
                covered += p.w;
                right = p.x + p.w;
            }
            EXPECT_EQ(covered, w);
        }
}

} // namespace quorrel
