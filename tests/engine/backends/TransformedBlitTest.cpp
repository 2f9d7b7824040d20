// Textures turned or at another size, blended straight into a software target: the same pixels as
// SDL's own copy where SDL's copy is exact (upright at the texture's size, a quarter turn), nothing
// outside the clip, and formats it does not know left to the caller; opaque fills as SDL fills.
#include "engine/backends/draw/TransformedBlit.h"
#include "engine/backends/draw/ShapeTextures.h"
#include "engine/backends/draw/SoftwareFill.h"
#include "engine/backends/draw/SpritePainter.h"
#include "support/SoftwareTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quorrel {

using namespace engine::draw;

namespace {

int WorstChannel(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

// A texture whose every pixel differs from its neighbours: opaque, red across, green down.
SDL_Texture* Gradient(SDL_Renderer* renderer, int w, int h) {
    return PaintedTexture(renderer, w, h, [](int x, int y) {
        return 0xff000000u | static_cast<std::uint32_t>(x * 4) << 16 | static_cast<std::uint32_t>(y * 4) << 8 | 0x80u;
    });
}

// Every alpha from none to full across, the colours changing with each texel; clear columns
// at the left and opaque ones at the right (runs of pixels all clear or all opaque).
SDL_Texture* SeeThrough(SDL_Renderer* renderer, int w, int h) {
    return PaintedTexture(renderer, w, h, [w](int x, int y) {
        const std::uint32_t a = x < 3 ? 0 : x >= w - 3 ? 255 : static_cast<std::uint32_t>((x * 37 + y * 11) % 256);
        return a << 24 | static_cast<std::uint32_t>(x * 5 % 256) << 16 | static_cast<std::uint32_t>(y * 7 % 256) << 8 | 0x40u;
    });
}

} // namespace

// At another size and turned by any angle (mirrored too), each pixel whose centre falls on the
// texture takes the texel under that centre, blended as SDL blends; nothing else changes. Worked
// out here pixel by pixel in double precision; centres within a hair of a texel's edge may go
// either way and are not compared.
TEST(TransformedBlit, TakesTheTexelUnderEachPixelsCentreAtAnySizeAndAngle) {
    SoftwareTarget target(300, 240, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target.Renderer, nullptr) << SDL_GetError();
    const SDL_Rect all{0, 0, 300, 240};
    const int tw = 37, th = 23;
    SDL_Texture* texture = SeeThrough(target.Renderer, tw, th);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(texture, nullptr, &pixels, &pitch), 0);
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(tw) * th);
    for (int y = 0; y < th; ++y) std::memcpy(&texels[y * tw], static_cast<std::uint8_t*>(pixels) + y * pitch, tw * 4);
    SDL_UnlockTexture(texture);
    struct Case {
        double Angle, Width, Height;
        bool Mirrored;
    };
    // Eight pixels at a time where this processor can, and four at a time as elsewhere.
    for (const bool wide : {true, false})
    for (const Case& c : {Case{0, 37, 23, false}, Case{0, 111.5, 46.25, false}, Case{0, 20.3, 9.7, false}, Case{0, 80, 50, true},
                          Case{17, 90, 60, false}, Case{-80, 150.2, 71, false}, Case{200, 33, 99, true}, Case{90, 74, 46, false}}) {
        UseWideBlends(wide);
        SCOPED_TRACE(wide ? "eight at a time where the processor can" : "four at a time");
        const double r = c.Angle * 3.14159265358979 / 180, cs = std::cos(r), sn = std::sin(r);
        const double ux = cs * c.Width * (c.Mirrored ? -1 : 1), uy = sn * c.Width * (c.Mirrored ? -1 : 1);
        const double vx = -sn * c.Height, vy = cs * c.Height;
        const double cx = 143.3, cy = 121.7;
        const double tlx = cx - (ux + vx) / 2, tly = cy - (uy + vy) / 2;
        const SDL_FPoint quad[4] = {{static_cast<float>(tlx), static_cast<float>(tly)},
                                    {static_cast<float>(tlx + ux), static_cast<float>(tly + uy)},
                                    {static_cast<float>(tlx + ux + vx), static_cast<float>(tly + uy + vy)},
                                    {static_cast<float>(tlx + vx), static_cast<float>(tly + vy)}};
        target.Clear();
        const auto before = target.Colours();
        ASSERT_TRUE(BlendTransformed(target.Surface, all, texture, quad));
        const auto after = target.Colours();
        const double qux = quad[1].x - quad[0].x, quy = quad[1].y - quad[0].y, qvx = quad[3].x - quad[0].x, qvy = quad[3].y - quad[0].y;
        const double det = qux * qvy - quy * qvx;
        int compared = 0, wrong = 0, covered = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 300; ++x) {
                const double dx = x + 0.5 - quad[0].x, dy = y + 0.5 - quad[0].y;
                const double u = (dx * qvy - dy * qvx) / det * tw, v = (dy * qux - dx * quy) / det * th;
                const double hair = 1e-4;
                if (std::fabs(u - std::round(u)) < hair || std::fabs(v - std::round(v)) < hair) continue;
                std::uint32_t want = before[y * 300 + x];
                if (u > 0 && v > 0 && u < tw && v < th) {
                    ++covered;
                    const std::uint32_t t = texels[static_cast<int>(v) * tw + static_cast<int>(u)], a = t >> 24, d = want;
                    if (a == 255) want = t & 0xffffffu;
                    else
                        want = (((d & 0xff00ffu) + (((t & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8)) & 0xff00ffu) |
                               (((d & 0xff00u) + (((t & 0xff00u) - (d & 0xff00u)) * a >> 8)) & 0xff00u);
                }
                ++compared;
                wrong += after[y * 300 + x] != want;
            }
        EXPECT_EQ(wrong, 0) << "angle " << c.Angle << ", " << c.Width << " x " << c.Height << " of " << compared;
        EXPECT_GT(covered, static_cast<int>(c.Width * c.Height * 0.9)) << "angle " << c.Angle;
    }
    UseWideBlends(true);
    SDL_DestroyTexture(texture);
}

TEST(TransformedBlit, MatchesSdlsCopyUprightAndAQuarterTurnAndKeepsToTheClip) {
    SoftwareTarget target(300, 240, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target.Renderer, nullptr) << SDL_GetError();
    const SDL_Rect all{0, 0, 300, 240};

    // See-through edges: blended as SDL blends, within the two steps by which SDL's own blitters
    // (plain and vectorised) round differently.
    TextureRef rounded = MakeMaskTexture(target.Renderer, SpritePainter::RoundedRect(120, 80, 30, 6), SDL_Color{250, 200, 10, 220});
    ASSERT_TRUE(rounded);
    target.Clear();
    const SDL_Rect at{17, 23, 120, 80};
    ASSERT_EQ(SDL_RenderCopy(target.Renderer, rounded.Texture, nullptr, &at), 0);
    const auto sdls = target.Colours();
    target.Clear();
    const SDL_FPoint upright[4] = {{17, 23}, {137, 23}, {137, 103}, {17, 103}};
    ASSERT_TRUE(BlendTransformed(target.Surface, all, rounded.Texture, upright));
    const auto ours = target.Colours();
    int worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, WorstChannel(ours[i], sdls[i]));
    EXPECT_LE(worst, 2);

    // A quarter turn clockwise on the screen (SDL turns by whole pixels there): the texture's top
    // row runs down the right-hand side.
    SDL_Texture* gradient = Gradient(target.Renderer, 60, 40);
    target.Clear();
    const SDL_Rect box{100, 100, 60, 40};
    ASSERT_EQ(SDL_RenderCopyEx(target.Renderer, gradient, nullptr, &box, 90.0, nullptr, SDL_FLIP_NONE), 0);
    const auto turnedBySdl = target.Colours();
    target.Clear();
    // Centre (130, 120); turned, the 60 x 40 texture covers x 110..150, y 90..150.
    const SDL_FPoint turned[4] = {{150, 90}, {150, 150}, {110, 150}, {110, 90}};
    ASSERT_TRUE(BlendTransformed(target.Surface, all, gradient, turned));
    const auto turnedByUs = target.Colours();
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
    const auto clipped = target.Colours();
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(clipped[y * 300 + x], 0x14283cu) << x << "," << y;
    EXPECT_NE(clipped[100 * 300 + 130], 0x14283cu);
    SDL_DestroyTexture(gradient);

    // A texture it cannot read (not streaming) is left to the caller, the target untouched.
    SDL_Texture* fixed = SDL_CreateTexture(target.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 10, 10);
    target.Clear();
    EXPECT_FALSE(BlendTransformed(target.Surface, all, fixed, turned));
    for (std::uint32_t p : target.Colours()) ASSERT_EQ(p, 0x14283cu);
    SDL_DestroyTexture(fixed);
}

// An opaque fill written straight into the pixels gives what SDL's renderer fills for the same
// rectangle (position and size cut to whole pixels, at least one pixel), inside the clip only.
TEST(TransformedBlit, OpaqueFillsThePixelsSdlsFillDoes) {
    SoftwareTarget target(300, 240, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target.Renderer, nullptr) << SDL_GetError();
    const SDL_Color colour{200, 120, 7, 255};
    const SDL_Rect clips[] = {{0, 0, 300, 240}, {31, 17, 101, 150}};
    const SDL_FRect rects[] = {{10.7f, 20.2f, 33.9f, 12.5f}, {-5.5f, -3.2f, 40.f, 30.f}, {280.2f, 230.9f, 50.f, 50.f},
                               {100, 100, 0.4f, 0.3f},     {0, 0, 300, 240},            {3, 5, 1, 77}};
    for (const SDL_Rect& clip : clips)
        for (const SDL_FRect& r : rects) {
            target.Clear();
            SDL_RenderSetClipRect(target.Renderer, &clip);
            SDL_SetRenderDrawBlendMode(target.Renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target.Renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(target.Renderer, &r);
            SDL_RenderSetClipRect(target.Renderer, nullptr);
            const auto sdls = target.Colours();
            target.Clear();
            ASSERT_TRUE(FillOpaque(target.Surface, clip, SoftwareFill::Pixels(r), colour));
            EXPECT_EQ(target.Colours(), sdls) << r.x << "," << r.y << " " << r.w << " x " << r.h << " in clip " << clip.x;
        }
}

} // namespace quorrel
