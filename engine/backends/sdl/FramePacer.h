// Paces the window's loop at a fixed rate by sleeping (never spinning) until the next frame is
// due, and tells how much time passed, so the game runs at the same speed whatever the display.
#pragma once
#include <chrono>

#include "engine/core/Time.h"

namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);
    // Sleeps until the next frame is due; the real seconds since the previous call, and the game
    // step: the same, at most MaxStep.
    FrameTime Wait();
    // The frame times for a frame that came `elapsed` seconds after the previous one.
    static FrameTime Measured(double elapsed);

    static constexpr float MaxStep = 0.1f; // a stall (a dragged window) is not a leap in game time

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period;
    Clock::time_point next;
    Clock::time_point last;
};

} // namespace engine::sdl
