// Per-frame timings for the benchmarks (--frame-log FILE): when each frame began and how long its
// work took (events, update, drawing, showing; not the sleep until the next frame). Kept in memory
// and written once at exit, so logging never makes a frame wait on a file.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

class FrameLog {
public:
    explicit FrameLog(std::string path) : path(std::move(path)) { frames.reserve(4096); }

    bool Enabled() const { return !path.empty(); }
    const std::string& Path() const { return path; }
    void Begin() {
        if (Enabled()) started = std::chrono::system_clock::now();
    }
    void End();
    // One line a frame: "FRAME START_US WORK_US", the start in microseconds since the epoch (so a
    // script can set it against the moment it launched the process). False when it cannot write.
    bool Write() const;

    // A long run keeps only its first frames (about three hours at 60 a second).
    static constexpr std::size_t MaxFrames = 600000;

private:
    struct Frame {
        std::int64_t StartUs;
        std::int32_t WorkUs;
    };
    std::string path;
    std::chrono::system_clock::time_point started;
    std::vector<Frame> frames;
};

} // namespace quorrel
