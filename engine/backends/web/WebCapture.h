// Screen captures in the browser, without threads: a request waits for the frame to be drawn,
// the presenter hands over its pixels, and the PNG is encoded a few milliseconds a frame (see
// PngSteps), then written (a temporary file renamed over the target) and `done` runs, at a later
// frame, on the main thread as always.
#pragma once
#include "engine/backends/web/PngSteps.h"
#include "engine/platform/Capture.h"

#include <deque>
#include <string>
#include <vector>

namespace engine::web {

class WebCapture : public CaptureBackend {
public:
    void CapturePng(const std::string& path, Capture::Done done) override;
    bool Wanted() const { return !waiting.empty(); }
    // The drawn frame for every waiting request.
    void TakeFrame(std::shared_ptr<const RgbPixels> frame);
    // Encodes for at most `budgetSeconds`, then writes and reports what is finished.
    void Step(double budgetSeconds);
    bool Busy() const { return !queued.empty(); }

    // Writes the file through a temporary one; false with `error` on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

    // Milliseconds of encoding a frame may spend.
    static constexpr double BudgetSeconds = 0.004;

private:
    struct Job {
        std::string Path;
        Capture::Done WhenDone;
        std::shared_ptr<const RgbPixels> Frame;
    };
    std::vector<Job> waiting;
    std::deque<Job> queued;
    PngSteps encoder;
    bool encoding = false;
};

} // namespace engine::web
