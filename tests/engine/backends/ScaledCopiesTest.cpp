// Textures shown at another size: the stretched copy, copied as it is, gives the pixels SDL's
// own scaled copy gives, a size shown again is not stretched again, and a grow-in's next size is
// stretched into the texture its last one used.
#include "engine/backends/draw/ScaledCopies.h"
#include "engine/backends/draw/SpritePainter.h"
#include "support/SoftwareTarget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorrel {

using namespace engine::draw;

TEST(ScaledCopies, GiveThePixelsOfSdlsOwnScaledCopyAndAreMadeOncePerSize) {
    SoftwareTarget target(400, 300, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target.Renderer, nullptr) << SDL_GetError();
    const CoverageMask mask = SpritePainter::RoundedRect(120, 80, 30, 6);
    TextureRef texture = MakeMaskTexture(target.Renderer, mask, SDL_Color{250, 200, 10, 220});
    ASSERT_TRUE(texture);
    ScaledCopies copies(target.Renderer);
    for (const SDL_Rect at : {SDL_Rect{10, 20, 61, 39}, SDL_Rect{100, 30, 250, 170}, SDL_Rect{5, 5, 1, 1}, SDL_Rect{0, 0, 120, 81}}) {
        SCOPED_TRACE(std::to_string(at.w) + "x" + std::to_string(at.h));
        target.Clear();
        ASSERT_EQ(SDL_RenderCopy(target.Renderer, texture.Texture, nullptr, &at), 0);
        const std::vector<std::uint8_t> sdls = target.Bytes();
        target.Clear();
        SDL_Texture* copy = copies.Get(texture, at.w, at.h);
        ASSERT_NE(copy, nullptr);
        const SDL_Rect part{0, 0, at.w, at.h};
        ASSERT_EQ(SDL_RenderCopy(target.Renderer, copy, &part, &at), 0);
        EXPECT_TRUE(target.Bytes() == sdls) << "differs from SDL's scaled copy";
        EXPECT_EQ(copies.Get(texture, at.w, at.h), copy) << "the same size is stretched again";
    }
    EXPECT_EQ(copies.Count(), 4u);
    copies.EndFrame();
    EXPECT_EQ(copies.Count(), 4u) << "shown this frame";
    copies.EndFrame();
    EXPECT_EQ(copies.Count(), 0u) << "copies not shown in a frame are released";
    DestroyTexture(texture);
}

TEST(ScaledCopies, AGrowInStretchesEachFramesSizeIntoTheTextureOfTheLast) {
    SoftwareTarget target(400, 300, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target.Renderer, nullptr) << SDL_GetError();
    const CoverageMask mask = SpritePainter::RoundedRect(150, 90, 24, 0);
    TextureRef texture = MakeMaskTexture(target.Renderer, mask, SDL_Color{30, 220, 200, 180});
    ASSERT_TRUE(texture);
    ScaledCopies copies(target.Renderer);
    SDL_Texture* kept = nullptr;
    // Growing past its own size (an overshoot) and settling back, a frame at a time.
    for (const int w : {3, 40, 90, 149, 165, 171, 158}) {
        SCOPED_TRACE(w);
        const SDL_Rect at{20, 30, w, w * 3 / 5 + 1}, part{0, 0, at.w, at.h};
        target.Clear();
        ASSERT_EQ(SDL_RenderCopy(target.Renderer, texture.Texture, nullptr, &at), 0);
        const std::vector<std::uint8_t> sdls = target.Bytes();
        target.Clear();
        SDL_Texture* copy = copies.Get(texture, at.w, at.h);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(SDL_RenderCopy(target.Renderer, copy, &part, &at), 0);
        EXPECT_TRUE(target.Bytes() == sdls) << "differs from SDL's scaled copy";
        // The first size gets a texture of its own size; the next (40) one as large as the source,
        // which does up to the source's size; past it (165), one with some room to spare.
        if (kept && w != 40 && w != 165) {
            EXPECT_EQ(copy, kept) << "a fresh texture for the next size";
        }
        kept = copy;
        copies.EndFrame();
        EXPECT_EQ(copies.Count(), 1u) << "the last size's texture kept as well";
    }
    copies.EndFrame();
    EXPECT_EQ(copies.Count(), 0u);
    DestroyTexture(texture);
}

} // namespace quorrel
