// Screen captures as 24-bit RGB PNG files. A request waits for the frame to be drawn; the
// presenter then hands over the frame's pixels, a worker thread encodes and writes them (to a
// temporary file renamed over the target, so a reader never sees half a file), and `done` runs
// on the main thread: at a later frame in a window, or before the next frame when headless.
#pragma once
#include "engine/platform/Capture.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::sdl {

struct RgbFrame {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // 3 bytes a pixel, rows top first, no padding
};

class PngCapture : public CaptureBackend {
public:
    PngCapture();
    ~PngCapture() override; // finishes what is queued, without calling `done`
    PngCapture(const PngCapture&) = delete;
    PngCapture& operator=(const PngCapture&) = delete;

    void CapturePng(const std::string& path, Capture::Done done) override;

    // Requests waiting for a drawn frame.
    bool Wanted() const { return !waiting.empty(); }
    // Has the worker keep a frame of this size ready to read a picture into. Fresh memory for a
    // whole screen costs several milliseconds to touch; a frame made ready beforehand (and each
    // frame the worker is done with) spares the frame of the capture that work.
    void KeepFrameReady(int width, int height);
    // The frame kept ready when there is one of this size, else a new one.
    std::shared_ptr<RgbFrame> FrameToFill(int width, int height);
    // The drawn frame for every waiting request; encoding starts on the worker. (Once written,
    // a frame no one else holds may be filled again as the frame kept ready.)
    void TakeFrame(std::shared_ptr<const RgbFrame> frame);
    // Main thread: calls `done` of every finished capture.
    void Deliver();
    // Blocks until every capture handed over is written, then delivers.
    void Settle();
    bool Busy() const;

    // Encodes and writes one file now (also the worker's job); false with `error` on failure.
    static bool WritePng(const RgbFrame& frame, const std::string& path, std::string& error);
    // When the last file was written (steady clock), and how long its encoding and writing took:
    // what the benchmarks report.
    static std::chrono::steady_clock::time_point LastWrittenAt();
    static double LastWriteMs();

private:
    struct Job {
        std::string Path;
        Capture::Done WhenDone;
        std::shared_ptr<const RgbFrame> Frame;
        bool Ok = false;
        std::string Error;
    };
    void Work();

    std::vector<Job> waiting; // main thread only
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> queued;   // for the worker
    std::deque<Job> finished; // for the main thread
    std::size_t working = 0;
    bool stopping = false;
    int readyWidth = 0, readyHeight = 0; // the size to keep ready (0: none)
    std::shared_ptr<RgbFrame> ready;
    std::thread worker;
};

} // namespace engine::sdl
