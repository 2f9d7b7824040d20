// Sleeping to the next frame boundary; falling behind restarts the beat instead of racing to catch up.
#include "engine/backends/sdl/FramePacer.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace engine::sdl {

FramePacer::FramePacer(double framesPerSecond)
    : period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      next(Clock::now()), last(Clock::now()) {} // the first frame goes at once

FrameTime FramePacer::Measured(double elapsed) {
    const double real = std::max(0.0, elapsed);
    return {static_cast<float>(std::min(real, static_cast<double>(MaxStep))), real};
}

FrameTime FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (now < next) {
        std::this_thread::sleep_until(next);
        now = Clock::now();
    }
    // Behind by more than a frame (the vsync wait took it, or a stall): start afresh from now.
    next = now - next > period ? now + period : next + period;
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    return Measured(elapsed);
}

FrameTime FramePacer::WaitAtRest(double seconds, const std::function<bool(int)>& woken) {
    const Clock::time_point due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    bool event = false;
    for (Clock::time_point now = Clock::now(); now < due && !event; now = Clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
        event = woken(static_cast<int>(std::max<std::int64_t>(1, left)));
    }
    const Clock::time_point now = Clock::now();
    next = now + period; // the beat starts again from this frame
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    FrameTime t = Measured(elapsed);
    if (event) t.Game = std::min(t.Game, static_cast<float>(Period()));
    return t;
}

} // namespace engine::sdl
