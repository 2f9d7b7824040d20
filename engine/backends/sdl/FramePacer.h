// Paces the window's loop at a fixed rate by sleeping (never spinning) until the next frame is
// due, and tells how much time passed, so the game runs at the same speed whatever the display.
#pragma once
#include <chrono>

namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);
    // Sleeps until the next frame is due; the seconds since the previous call, at most MaxStep.
    float Wait();

    static constexpr float MaxStep = 0.1f; // a stall (a dragged window) is not a leap in game time

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period;
    Clock::time_point next;
    Clock::time_point last;
};

} // namespace engine::sdl
