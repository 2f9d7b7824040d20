// The frames a capture hands out to fill: always whole frames of the size asked for, never one that
// is still held elsewhere, and each file shows the picture of its own frame. (Whether a written
// frame or a fresh one comes back next depends on the worker's timing, so that is not checked.)
#include "engine/backends/sdl/PngCapture.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace quorrel {

using engine::sdl::PngCapture;
using engine::sdl::RgbFrame;
namespace fs = std::filesystem;

namespace {

constexpr int W = 64, H = 32;

void Paint(RgbFrame& frame, std::uint8_t red) {
    for (std::size_t i = 0; i < frame.Pixels.size(); i += 3) frame.Pixels[i] = red;
}

int RedOf(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return -1;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return -1;
    const int red = static_cast<const std::uint8_t*>(rgb->pixels)[0];
    SDL_FreeSurface(rgb);
    return red;
}

void Capture(PngCapture& capture, const fs::path& file, std::shared_ptr<RgbFrame> frame) {
    capture.CapturePng(file.string(), nullptr);
    capture.TakeFrame(std::move(frame));
    capture.Settle();
}

} // namespace

TEST(CaptureReadyFrame, AFrameHeldElsewhereIsNeverHandedOutAgainAndEachFileShowsItsOwnPicture) {
    const TempFolder dir("ready");
    PngCapture capture;
    capture.KeepFrameReady(W, H);

    auto first = capture.FrameToFill(W, H); // the one made ready, or a new one: either will do
    ASSERT_EQ(first->Pixels.size(), static_cast<std::size_t>(W * H * 3));
    Paint(*first, 200);
    Capture(capture, dir / "a.png", std::move(first));
    EXPECT_EQ(RedOf(dir / "a.png"), 200);

    // The worker may have made a fresh frame ready before the first was written; which one comes
    // back depends on timing, but it is always a whole frame of the size asked for.
    auto second = capture.FrameToFill(W, H);
    ASSERT_EQ(second->Pixels.size(), static_cast<std::size_t>(W * H * 3));
    Paint(*second, 90);
    auto stillHeld = second; // someone else keeps the picture
    Capture(capture, dir / "b.png", std::move(second));
    EXPECT_EQ(RedOf(dir / "b.png"), 90);

    auto third = capture.FrameToFill(W, H);
    EXPECT_NE(third.get(), stillHeld.get()) << "a frame held elsewhere is never filled again";
    EXPECT_EQ(stillHeld->Pixels[0], 90);
    EXPECT_EQ(capture.FrameToFill(W + 1, H)->Width, W + 1) << "another size gets a frame of its own";
}

} // namespace quorrel
