// The painted sprites: each is a real, distinct picture, and rounded rectangles are cut right.
#include "engine/backends/draw/SpritePainter.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorrel {

using engine::SpriteId;
using engine::draw::CoverageMask;
using engine::draw::SpritePainter;

namespace {
int Covered(const CoverageMask& m) {
    int n = 0;
    for (auto a : m.Alpha) n += a > 127;
    return n;
}
} // namespace

TEST(SpritePainter, EverySpriteIsAShapeNeitherEmptyNorFull) {
    for (int i = 0; i < static_cast<int>(SpriteId::Count); ++i) {
        const CoverageMask m = SpritePainter::Paint(static_cast<SpriteId>(i), 64);
        ASSERT_EQ(m.Width, 64) << i;
        const int covered = Covered(m);
        EXPECT_GT(covered, 64 * 64 / 12) << "sprite " << i << " is nearly empty";
        EXPECT_LT(covered, 64 * 64 * 9 / 10) << "sprite " << i << " is nearly a square";
        EXPECT_EQ(m.At(0, 0), 0) << "sprite " << i << " touches its corner";
    }
    EXPECT_TRUE(SpritePainter::Paint(SpriteId::None, 64).Alpha.empty());
    EXPECT_TRUE(SpritePainter::Paint(SpriteId::Count, 64).Alpha.empty());
    EXPECT_TRUE(SpritePainter::Paint(SpriteId::Star, 0).Alpha.empty());
}

// Painting skips the blocks well inside or outside a shape: the mask must be exactly the one every
// pixel's own distance gives, for every sprite, at small sizes of every kind (blocks cut short at
// the edges) and the sizes the game paints (multiples of 8).
TEST(SpritePainter, SkippingWholeBlocksPaintsWhatEveryPixelWould) {
    std::vector<int> sizes;
    for (int size = 1; size <= 32; ++size) sizes.push_back(size);
    for (int size = 40; size <= 128; size += 8) sizes.push_back(size);
    sizes.push_back(160);
    sizes.push_back(203);
    for (int i = 0; i < static_cast<int>(SpriteId::Count); ++i)
        for (const int size : sizes) {
            const CoverageMask fast = SpritePainter::Paint(static_cast<SpriteId>(i), size);
            const CoverageMask plain = SpritePainter::PaintEachPixel(static_cast<SpriteId>(i), size);
            ASSERT_EQ(fast.Width, plain.Width);
            ASSERT_TRUE(fast.Alpha == plain.Alpha) << "sprite " << i << " at " << size;
        }
}

TEST(SpritePainter, NoTwoSpritesLookAlike) {
    const int count = static_cast<int>(SpriteId::Count);
    std::vector<CoverageMask> masks;
    for (int i = 0; i < count; ++i) masks.push_back(SpritePainter::Paint(static_cast<SpriteId>(i), 48));
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            int differ = 0;
            for (std::size_t k = 0; k < masks[i].Alpha.size(); ++k)
                differ += (masks[i].Alpha[k] > 127) != (masks[j].Alpha[k] > 127);
            EXPECT_GT(differ, 48 * 48 / 20) << "sprites " << i << " and " << j;
        }
}

TEST(SpritePainter, RoundedRectanglesAreCutAtTheCornersOnly) {
    const CoverageMask m = SpritePainter::RoundedRect(200, 100, 30, 0);
    EXPECT_EQ(m.At(0, 0), 0);
    EXPECT_EQ(m.At(199, 99), 0);
    EXPECT_EQ(m.At(100, 0), 255);
    EXPECT_EQ(m.At(0, 50), 255);
    EXPECT_EQ(m.At(100, 50), 255);
    // A radius past half the short side makes a pill, not garbage.
    const CoverageMask pill = SpritePainter::RoundedRect(200, 100, 500, 0);
    EXPECT_EQ(pill.At(1, 50), 255);
    EXPECT_EQ(pill.At(100, 0), 255);
    EXPECT_EQ(pill.At(5, 5), 0);
    const CoverageMask frame = SpritePainter::RoundedRect(200, 100, 0, 10);
    EXPECT_EQ(frame.At(100, 50), 0);
    EXPECT_EQ(frame.At(100, 4), 255);
    EXPECT_EQ(frame.At(4, 50), 255);
    EXPECT_TRUE(SpritePainter::RoundedRect(0, 10, 0, 0).Alpha.empty());
}

} // namespace quorrel
