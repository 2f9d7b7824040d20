// Game time, frame time and the frame count. The frame loop advances them; headless runs use a
// fixed step, so the same script always sees the same times.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    static double Now() { return now; }             // game seconds since start
    static float Delta() { return delta; }          // seconds of the current frame
    static std::int64_t Frame() { return frame; }   // frames begun since start

    // Called by the frame loop at the start of every frame.
    static void BeginFrame(float dt) { delta = dt; now += dt; ++frame; }
    static void Reset() { now = 0; delta = 0; frame = 0; }

private:
    inline static double now = 0;
    inline static float delta = 0;
    inline static std::int64_t frame = 0;
};

} // namespace engine
