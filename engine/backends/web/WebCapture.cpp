/*
 * Turns requests for a screen picture into PNG files over several frames. CapturePng notes the
 * request and asks for a draw, TakeFrame gives the waiting requests the same drawn pixels, and
 * Step encodes and writes them in the order they were made. `encoding` lasts between calls, so a
 * half-encoded picture goes on where it stopped.
 */
#include "engine/backends/web/WebCapture.h"

#include "engine/platform/Presenter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine::web {

void WebCapture::CapturePng(const std::string& path, Capture::Done done) {
    waiting.push_back({path, std::move(done), nullptr});
    Presenter::RequestDraw();
}

void WebCapture::TakeFrame(std::shared_ptr<const RgbPixels> frame) {
    for (Job& job : waiting) {
        job.Frame = frame;
        queued.push_back(std::move(job));
    }
    waiting.clear();
}

bool WebCapture::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::path target(path);
    // A failure here is not reported by itself: the open below then fails and gives the error.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + path;
        return false;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void WebCapture::Step(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (!queued.empty()) {
        Job& job = queued.front();
        if (!encoding) {
            encoding = true;
            encoder.Begin(job.Frame);
        }
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (spent >= budgetSeconds) return;
        // The pictures share one budget: with 4 ms, one that ends after 3 leaves 1 for the next.
        if (!encoder.Step(budgetSeconds - spent)) return;
        encoding = false;
        std::string error = encoder.Error();
        const std::vector<std::uint8_t> file = encoder.TakeFile();
        const bool ok = error.empty() && WriteFile(job.Path, file, error);
        // Moved out because pop_front destroys what `job` refers to, and the callback is still to
        // run.
        Job finished = std::move(job);
        queued.pop_front();
        if (finished.WhenDone) finished.WhenDone(ok, ok ? std::string() : error);
    }
}

} // namespace engine::web
