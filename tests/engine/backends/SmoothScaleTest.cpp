// The window's smooth scaling: every pixel as SDL's linear stretch of the whole picture gives
// it, for any part on its own, and a changed source pixel changes nothing outside its reach.
#include "engine/backends/sdl/SmoothScale.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace quorrel {

using namespace engine::sdl;

namespace {

struct Surface {
    SDL_Surface* S;
    Surface(int w, int h) : S(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {}
    ~Surface() { SDL_FreeSurface(S); }
    std::uint32_t& At(int x, int y) { return static_cast<std::uint32_t*>(S->pixels)[y * (S->pitch / 4) + x]; }
    std::vector<std::uint8_t> Bytes() const {
        const auto* p = static_cast<const std::uint8_t*>(S->pixels);
        return {p, p + static_cast<std::size_t>(S->pitch) * S->h};
    }
};

// Noise with sharp steps: a sample taken from the wrong place or mixed with other weights shows.
void Fill(Surface& s, std::uint32_t seed) {
    for (int y = 0; y < s.S->h; ++y)
        for (int x = 0; x < s.S->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            s.At(x, y) = (x / 7 + y / 5) % 3 == 0 ? 0xFFFFFFFFu : seed >> 8;
        }
}

} // namespace

// Down to the window's sizes of two phone shapes (no common grid), up, and by a whole number.
TEST(SmoothScale, GivesSdlsWholeStretchForEveryPartAndChangesOnlyWhatAChangeReaches) {
    struct Case {
        int sw, sh, dw, dh;
    };
    for (const Case c : {Case{1440, 3200, 437, 972}, Case{1080, 2340, 448, 971}, Case{90, 60, 301, 203}, Case{300, 600, 100, 200}}) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" + std::to_string(c.dh));
        Surface source(c.sw, c.sh), sdl(c.dw + 6, c.dh + 4), ours(c.dw + 6, c.dh + 4);
        Fill(source, 7);
        const SDL_Rect shown{3, 2, c.dw, c.dh};
        SmoothScale scale;
        scale.Set(c.sw, c.sh, c.dw, c.dh);
        ASSERT_EQ(SDL_SoftStretchLinear(source.S, nullptr, sdl.S, &shown), 0) << SDL_GetError();
        // In pieces that tile the picture unevenly.
        const int cutX[] = {0, c.dw / 3, c.dw / 3 + 1, c.dw};
        const int cutY[] = {0, 1, c.dh / 2, c.dh};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                scale.Run(source.S, ours.S, {3, 2}, {cutX[i], cutY[j], cutX[i + 1] - cutX[i], cutY[j + 1] - cutY[j]});
#if defined(__SSE2__) // SDL's other paths round differently
        EXPECT_TRUE(ours.Bytes() == sdl.Bytes()) << "differs from SDL's stretch of the whole picture";
#endif
        // A changed block of the source: the whole stretch differs from before only within its
        // reach, and scaling just that reach gives the whole stretch again.
        const std::vector<std::uint8_t> before = ours.Bytes();
        for (const SDL_Rect block : {SDL_Rect{0, 0, 3, 2}, SDL_Rect{c.sw / 2, c.sh / 3, 5, 9}, SDL_Rect{c.sw - 4, c.sh - 1, 4, 1}}) {
            for (int y = block.y; y < block.y + block.h; ++y)
                for (int x = block.x; x < block.x + block.w; ++x) source.At(x, y) ^= 0x00A05A35u;
            // (Scaled down, a block between the pixels sampled reaches nothing: no window pixel reads it.)
            const SDL_Rect reach = scale.Reach(block);
            scale.Run(source.S, ours.S, {3, 2}, reach);
            Surface whole(c.dw + 6, c.dh + 4);
            std::memcpy(whole.S->pixels, before.data(), before.size());
            scale.Run(source.S, whole.S, {3, 2}, {0, 0, c.dw, c.dh});
            EXPECT_TRUE(ours.Bytes() == whole.Bytes()) << "a pixel outside the reach of " << block.x << "," << block.y << " changed";
            std::memcpy(ours.S->pixels, whole.S->pixels, before.size());
        }
    }
}

} // namespace quorrel
