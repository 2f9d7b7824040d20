// Game time, real time, frame time and the frame count. The frame loop advances them.
//
// Game time drives animations, tweens and waits: a window's backend caps a frame's step so that a
// stall (a dragged window, a busy moment) is not a leap in the middle of a tween. Real time is the
// monotonic time that passed between frames, uncapped: the game's clocks (the stopwatch, the
// countdowns) run on it, so a slow frame never makes a game shorter than it was. Time away (the
// app in the background) is neither. Headless runs use a fixed step as both, so the same script
// always sees the same times.
#pragma once
#include <cstdint>

namespace engine {

// What passed since the previous frame: the capped step of game time and the real seconds.
struct FrameTime {
    float Game = 0;
    double Real = 0;
    static FrameTime Fixed(float dt) { return {dt, dt}; } // a step that is both (headless)
};

class Time {
public:
    static double Now() { return S().now; }             // game seconds since start
    static float Delta() { return S().delta; }          // game seconds of the current frame
    static double RealNow() { return S().realNow; }     // real seconds since start, time away left out
    static double RealDelta() { return S().realDelta; } // real seconds since the previous frame
    static std::int64_t Frame() { return S().frame; }   // frames begun since start

    // Called by the frame loop at the start of every frame.
    static void BeginFrame(FrameTime t) {
        S().delta = t.Game;
        S().now += t.Game;
        S().realDelta = t.Real;
        S().realNow += t.Real;
        ++S().frame;
    }
    static void BeginFrame(float dt) { BeginFrame(FrameTime::Fixed(dt)); }

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        double now = 0;
        float delta = 0;
        double realNow = 0;
        double realDelta = 0;
        std::int64_t frame = 0;
    };
    static State& S();
};

} // namespace engine
