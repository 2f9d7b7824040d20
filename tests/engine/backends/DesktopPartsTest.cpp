// The window's arithmetic and the vibration pattern's timing, which need no display.
#include "engine/backends/sdl/ClipboardShare.h"
#include "engine/backends/sdl/ControllerRumble.h"
#include "engine/backends/sdl/FramePacer.h"
#include "engine/backends/draw/Letterbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quorrel {

using engine::sdl::ControllerRumble;
using engine::draw::Letterbox;

// These checks call pure functions with fixed inputs and compare the results with values worked
// out by hand. The letterbox cases go both ways, from window size to picture rectangle and from
// window pixel back to screen point. The rumble cases ask for the state of one pattern at chosen
// times, and the clipboard cases look at the joined text.
TEST(Letterbox, FitsThePortraitScreenAndMapsClicksBack) {
    struct Case {
        int w, h;
        float x, y, width, height;
    };
    // The smaller of the two ratios sets the scale. For 1000 x 1170 that is min(1000 / 1080, 1170
    // / 2340) = 0.5, so the picture is 540 wide and each side bar is (1000 - 540) / 2 = 230.
    const Case cases[] = {
        {540, 1170, 0, 0, 540, 1170},    // exactly half
        {1000, 1170, 230, 0, 540, 1170}, // wide window: bars left and right
        {540, 1500, 0, 165, 540, 1170},  // tall window: bars above and below
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.w, c.h, 1080, 2340);
        EXPECT_FLOAT_EQ(box.X, c.x);
        EXPECT_FLOAT_EQ(box.Y, c.y);
        EXPECT_FLOAT_EQ(box.Width, c.width);
        EXPECT_FLOAT_EQ(box.Height, c.height);
        // The picture's top-left window pixel is the screen's top-left; its bottom-right the bottom-right.
        const auto tl = box.ToScreen(box.X, box.Y, 2340);
        EXPECT_NEAR(tl.x, 0, 0.01);
        EXPECT_NEAR(tl.y, 2340, 0.01);
        const auto br = box.ToScreen(box.X + box.Width, box.Y + box.Height, 2340);
        EXPECT_NEAR(br.x, 1080, 0.01);
        EXPECT_NEAR(br.y, 0, 0.01);
    }
    // Window x 10 lies left of the picture's edge at 230, giving (10 - 230) / 0.5 = -440. A click
    // on a bar must stay outside the screen and not be clamped to its edge.
    const auto onBar = Letterbox::Fit(1000, 1170, 1080, 2340).ToScreen(10, 500, 2340);
    EXPECT_LT(onBar.x, 0);
}

TEST(ControllerRumble, PatternsAlternateOffAndOnAndRepeatFromTheirIndex) {
    const std::vector<long> p{100, 200, 50, 300}; // off 100, on 200, off 50, on 300
    struct Case {
        int repeat;
        long at;
        bool on, ended;
        long left;
    };
    // Played once the pattern lasts 650 ms; repeating from index 2 loops over 50 + 300 = 350 ms.
    // At 650 + 350 * 3 + 60 the fourth loop is 60 ms in: the 50 ms pause is over, 10 ms of the 300
    // are spent and 290 remain. Index 7 lies outside the four entries, so that pattern ends like
    // one without a repeat.
    const Case cases[] = {
        {-1, 0, false, false, 100},  {-1, 150, true, false, 150}, {-1, 320, false, false, 30},
        {-1, 640, true, false, 10},  {-1, 650, false, true, 0},   {-1, 5000, false, true, 0},
        {2, 650, false, false, 50},  {2, 720, true, false, 280},  {2, 650 + 350 * 3 + 60, true, false, 290},
        {0, 650 + 10, false, false, 90}, {7, 650, false, true, 0},
    };
    for (const Case& c : cases) {
        const auto s = ControllerRumble::PatternAt(p, c.repeat, c.at);
        EXPECT_EQ(s.Ended, c.ended) << "repeat " << c.repeat << " at " << c.at;
        if (c.ended) continue;
        EXPECT_EQ(s.On, c.on) << "repeat " << c.repeat << " at " << c.at;
        EXPECT_EQ(s.LeftMs, c.left) << "repeat " << c.repeat << " at " << c.at;
    }
    EXPECT_TRUE(ControllerRumble::PatternAt({}, -1, 0).Ended);
    EXPECT_TRUE(ControllerRumble::PatternAt({0, 0}, 0, 10).Ended) << "an all-zero loop must not spin";
}

TEST(ClipboardShare, TheClipboardGetsSubjectTextAndLinkOnALineOfItsOwn) {
    using engine::sdl::ClipboardShare;
    EXPECT_EQ(ClipboardShare::ClipboardText({"/tmp/a.png", "", "Quorrel", "Hey", ""}), "Quorrel\nHey");
    EXPECT_EQ(ClipboardShare::ClipboardText({"/tmp/a.png", "", "", "Hey", ""}), "Hey");
    EXPECT_EQ(ClipboardShare::ClipboardText({"/tmp/a.png", "", "Quorrel", "Hey", "https://x.example/?c=AB"}),
              "Quorrel\nHey\nhttps://x.example/?c=AB");
}

// A stalled window frame: the game step is capped, the real seconds are told in full.
TEST(FramePacer, AStallIsCappedInGameTimeAndFullInRealTime) {
    using engine::sdl::FramePacer;
    const engine::FrameTime stalled = FramePacer::Measured(0.5);
    EXPECT_FLOAT_EQ(stalled.Game, FramePacer::MaxStep);
    EXPECT_DOUBLE_EQ(stalled.Real, 0.5);
    const engine::FrameTime usual = FramePacer::Measured(1 / 60.0);
    EXPECT_FLOAT_EQ(usual.Game, 1 / 60.0f);
    EXPECT_DOUBLE_EQ(usual.Real, 1 / 60.0);

    FramePacer pacer;
    pacer.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const engine::FrameTime t = pacer.Wait();
    EXPECT_GE(t.Real, 0.15);
    EXPECT_FLOAT_EQ(t.Game, FramePacer::MaxStep);
}

// At rest: the frame comes when the rest is over, or at once when an event wakes it, and then
// steps the game by no more than a beat (a tap's feedback starts as it would at the beat).
TEST(FramePacer, ARestEndsWhenDueOrWokenAndAWokenFrameStepsABeat) {
    using engine::sdl::FramePacer;
    FramePacer pacer;
    pacer.Wait();
    int asked = 0;
    const engine::FrameTime rested = pacer.WaitAtRest(0.05, [&](int ms) {
        ++asked;
        EXPECT_GE(ms, 1);
        EXPECT_LE(ms, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return false;
    });
    EXPECT_GE(asked, 1);
    EXPECT_GE(rested.Real, 0.05);
    EXPECT_FLOAT_EQ(rested.Game, static_cast<float>(std::min(rested.Real, 0.1)));
    std::this_thread::sleep_for(std::chrono::milliseconds(40)); // an event came meanwhile
    const engine::FrameTime woken = pacer.WaitAtRest(0.0667, [](int) { return true; });
    EXPECT_GE(woken.Real, 0.04);
    EXPECT_FLOAT_EQ(woken.Game, static_cast<float>(pacer.Period()));
}
} // namespace quorrel
