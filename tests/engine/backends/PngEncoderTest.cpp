// The capture's PNG encoder: what it writes reads back as exactly the pixels given, whatever the
// picture and its size, and encoding in steps gives the same file as encoding at once.
#include "engine/backends/draw/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace quorrel {

using engine::draw::PngEncoder;

namespace {

// Flat areas, hard edges, a gradient and noise: what a screen shows, and what defeats repeats.
std::vector<std::uint8_t> Picture(int w, int h, unsigned seed) {
    // A fixed seed gives the same noise on each run, so a failing size can be repeated.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
            // The thirds use whole division, so small pictures lose the upper bands: one row is
            // all noise, and two rows are a gradient row above a noise row.
            if (y < h / 3) {
                p[0] = 30, p[1] = 120, p[2] = 200;
            } else if (y < 2 * h / 3) {
                // Runs from 0 at the left to 255 at the right edge; the max keeps a picture one
                // pixel wide from dividing by zero.
                p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = (x / 7 + y / 5) % 2 ? 255 : 0;
            } else {
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(random());
            }
        }
    return px;
}

// Reads the file with SDL_image rather than the encoder's own code. On failure it returns nothing
// and leaves w and h alone, so a caller that set them to 0 sees the wrong size.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& png, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* image = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // The PNG loader leaves its source open, so it is closed here whether or not loading worked.
    if (rw) SDL_RWclose(rw);
    if (!image) return {};
    // Brings whatever layout the loader chose to red, green, blue bytes, the order Picture writes.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(image);
    if (!rgb) return {};
    w = rgb->w, h = rgb->h;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
    // Copied row by row because a surface may pad its rows: three pixels need 9 bytes, but the
    // pitch can be 12.
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[static_cast<std::size_t>(y) * w * 3], static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch,
                    static_cast<std::size_t>(w) * 3);
    SDL_FreeSurface(rgb);
    return px;
}

} // namespace

TEST(PngEncoder, ReadsBackAsExactlyThePixelsGivenAt24BitRgb) {
    // Covers a single pixel, a single row, a single column, odd widths and a full screen.
    const struct {
        int W, H;
    } sizes[] = {{1, 1}, {3, 2}, {1080, 2340}, {257, 1}, {1, 300}, {999, 77}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.W) + "x" + std::to_string(size.H));
        const std::vector<std::uint8_t> pixels = Picture(size.W, size.H, static_cast<unsigned>(size.W * 31 + size.H));
        const std::vector<std::uint8_t> png = PngEncoder::Encode(pixels.data(), size.W, size.H);
        // The signature takes 8 bytes and the header chunk 25, which makes 33. Anything longer has
        // data after the header, and bytes 24 and 25, read below, are sure to exist.
        ASSERT_GT(png.size(), 33u);
        EXPECT_TRUE(PngEncoder::Encode(pixels.data(), size.W, size.H, 4) == png) << "on four threads";
        EXPECT_EQ(png[24], 8) << "8 bits a sample";
        EXPECT_EQ(png[25], 2) << "RGB, no alpha";
        int w = 0, h = 0;
        const std::vector<std::uint8_t> back = Decode(png, w, h);
        ASSERT_EQ(w, size.W);
        ASSERT_EQ(h, size.H);
        EXPECT_TRUE(back == pixels) << "the pixels differ";
    }
}

TEST(PngEncoder, StepsOfAnySizeOrThreadsMakeTheSameFileAsOneGo) {
    // Two full strips and 45 rows more, so the work crosses strip borders and does not end on one.
    const int w = 300, h = 2 * PngEncoder::StripRows + 45;
    const std::vector<std::uint8_t> pixels = Picture(w, h, 7);
    const std::vector<std::uint8_t> whole = PngEncoder::Encode(pixels.data(), w, h);
    for (int rows : {1, 16, 100, PngEncoder::StripRows, h - 1, h, 5000}) {
        PngEncoder encoder(pixels.data(), w, h);
        int steps = 0;
        // Step also returns false when it fails, so Failed tells that from unfinished work. The
        // count stops an encoder that makes no progress from looping forever; steps of one row
        // need about h rounds.
        while (!encoder.Step(rows)) {
            ASSERT_FALSE(encoder.Failed());
            ASSERT_LT(++steps, h + 2);
        }
        EXPECT_EQ(encoder.RowsDone(), h);
        EXPECT_TRUE(encoder.Bytes() == whole) << "steps of " << rows;
    }
    // Three rows leave the first strip begun but unfinished, and Finish has to carry on from there
    // without changing a byte.
    PngEncoder mixed(pixels.data(), w, h); // a few steps, then the rest on threads
    EXPECT_FALSE(mixed.Step(3));
    EXPECT_TRUE(mixed.Finish(3));
    EXPECT_TRUE(mixed.Bytes() == whole) << "steps, then threads";
}

TEST(PngEncoder, NothingToEncodeFails) {
    const std::uint8_t pixel[3] = {1, 2, 3};
    EXPECT_TRUE(PngEncoder::Encode(nullptr, 4, 4).empty());
    EXPECT_TRUE(PngEncoder::Encode(pixel, 0, 1).empty());
    EXPECT_TRUE(PngEncoder::Encode(pixel, 1, -1).empty());
    // Building an encoder on an empty picture is allowed; the failure shows once Step is called.
    PngEncoder encoder(pixel, 0, 0);
    EXPECT_FALSE(encoder.Step(0));
    EXPECT_TRUE(encoder.Failed());
}

} // namespace quorrel
