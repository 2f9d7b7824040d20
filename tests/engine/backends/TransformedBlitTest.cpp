// Textures turned or at another size, blended straight into a software target: the same pixels as
// SDL's own copy where SDL's copy is exact (upright at the texture's size, a quarter turn), nothing
// outside the clip, and formats it does not know left to the caller.
#include "engine/backends/sdl/TransformedBlit.h"
#include "engine/backends/sdl/ShapeTextures.h"
#include "engine/backends/sdl/SpritePainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine::sdl;

namespace {

struct Target {
    SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormat(0, 300, 240, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* Renderer = SDL_CreateSoftwareRenderer(Surface);
    ~Target() {
        SDL_DestroyRenderer(Renderer);
        SDL_FreeSurface(Surface);
    }
    void Clear() {
        SDL_SetRenderDrawColor(Renderer, 20, 40, 60, 255);
        SDL_RenderClear(Renderer);
        SDL_RenderFlush(Renderer);
    }
    std::vector<std::uint32_t> Pixels() {
        SDL_RenderFlush(Renderer);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < Surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(Surface->pixels) + y * Surface->pitch);
            for (int x = 0; x < Surface->w; ++x) out.push_back(row[x] & 0xffffffu);
        }
        return out;
    }
};

int WorstChannel(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// A texture whose every pixel differs from its neighbours: opaque, red across, green down.
SDL_Texture* Gradient(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(t, nullptr, &pixels, &pitch);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch)[x] =
                0xff000000u | static_cast<std::uint32_t>(x * 4) << 16 | static_cast<std::uint32_t>(y * 4) << 8 | 0x80u;
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

} // namespace

TEST(TransformedBlit, MatchesSdlsCopyUprightAndAQuarterTurnAndKeepsToTheClip) {
    Target target;
    ASSERT_NE(target.Renderer, nullptr) << SDL_GetError();
    const SDL_Rect all{0, 0, 300, 240};

    // See-through edges: blended as SDL blends, within the two steps by which SDL's own blitters
    // (plain and vectorised) round differently.
    TextureRef rounded = MakeMaskTexture(target.Renderer, SpritePainter::RoundedRect(120, 80, 30, 6), SDL_Color{250, 200, 10, 220});
    ASSERT_TRUE(rounded);
    target.Clear();
    const SDL_Rect at{17, 23, 120, 80};
    ASSERT_EQ(SDL_RenderCopy(target.Renderer, rounded.Texture, nullptr, &at), 0);
    const auto sdls = target.Pixels();
    target.Clear();
    const SDL_FPoint upright[4] = {{17, 23}, {137, 23}, {137, 103}, {17, 103}};
    ASSERT_TRUE(BlendTransformed(target.Surface, all, rounded.Texture, upright));
    const auto ours = target.Pixels();
    int worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, WorstChannel(ours[i], sdls[i]));
    EXPECT_LE(worst, 2);

    // A quarter turn clockwise on the screen (SDL turns by whole pixels there): the texture's top
    // row runs down the right-hand side.
    SDL_Texture* gradient = Gradient(target.Renderer, 60, 40);
    target.Clear();
    const SDL_Rect box{100, 100, 60, 40};
    ASSERT_EQ(SDL_RenderCopyEx(target.Renderer, gradient, nullptr, &box, 90.0, nullptr, SDL_FLIP_NONE), 0);
    const auto turnedBySdl = target.Pixels();
    target.Clear();
    // Centre (130, 120); turned, the 60 x 40 texture covers x 110..150, y 90..150.
    const SDL_FPoint turned[4] = {{150, 90}, {150, 150}, {110, 150}, {110, 90}};
    ASSERT_TRUE(BlendTransformed(target.Surface, all, gradient, turned));
    const auto turnedByUs = target.Pixels();
    int differ = 0, covered = 0;
    for (std::size_t i = 0; i < turnedByUs.size(); ++i) {
        covered += turnedByUs[i] != 0x14283cu;
        differ += WorstChannel(turnedByUs[i], turnedBySdl[i]) > 2;
    }
    EXPECT_EQ(covered, 60 * 40);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(turnedByUs[90 * 300 + 149], 0x000080u); // texel (0, 0) at the top right
    EXPECT_EQ(turnedByUs[149 * 300 + 110], (59u * 4) << 16 | (39u * 4) << 8 | 0x80u); // (59, 39) bottom left

    // Only inside the clip.
    target.Clear();
    const SDL_Rect clip{120, 0, 300, 240};
    ASSERT_TRUE(BlendTransformed(target.Surface, clip, gradient, turned));
    const auto clipped = target.Pixels();
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(clipped[y * 300 + x], 0x14283cu) << x << "," << y;
    EXPECT_NE(clipped[100 * 300 + 130], 0x14283cu);
    SDL_DestroyTexture(gradient);

    // A texture it cannot read (not streaming) is left to the caller, the target untouched.
    SDL_Texture* fixed = SDL_CreateTexture(target.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 10, 10);
    target.Clear();
    EXPECT_FALSE(BlendTransformed(target.Surface, all, fixed, turned));
    for (std::uint32_t p : target.Pixels()) ASSERT_EQ(p, 0x14283cu);
    SDL_DestroyTexture(fixed);
}
