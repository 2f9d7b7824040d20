// Paces the window's loop at a fixed rate by sleeping (never spinning) until the next frame is
// due, and tells how much time passed, so the game runs at the same speed whatever the display.
#pragma once
#include <chrono>
#include <functional>

#include "engine/core/Time.h"

namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0);
    // Sleeps until the next frame is due; the real seconds since the previous call, and the game
    // step: the same, at most MaxStep.
    FrameTime Wait();
    // On a still screen: the next frame is due `seconds` after the last (more than a beat) or as
    // soon as `woken` (called with the milliseconds left, waiting at most that long) tells of an
    // event. A frame an event woke steps the game by at most a beat, so what the event starts
    // (a button's feedback) begins as it does at the usual beat.
    FrameTime WaitAtRest(double seconds, const std::function<bool(int milliseconds)>& woken);
    double Period() const { return std::chrono::duration<double>(period).count(); }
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
