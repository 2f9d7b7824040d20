// The capture queue: frames handed over on the main thread, PNG files written on a worker.
#include "engine/backends/sdl/PngCapture.h"

#include "engine/backends/draw/PngEncoder.h"

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine::sdl {

namespace {
// Raw steady-clock ticks, so the worker can publish a time through an atomic without the mutex.
// Both values are shared by every PngCapture, and before the first write they read as the clock's
// epoch and 0 ms.
std::atomic<std::chrono::steady_clock::rep> writtenAt{0};
std::atomic<long long> writeNs{0};
} // namespace

std::chrono::steady_clock::time_point PngCapture::LastWrittenAt() {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(writtenAt.load()));
}

double PngCapture::LastWriteMs() { return static_cast<double>(writeNs.load()) / 1e6; }

// The thread starts running at once, so it must be the last member declared: the mutex, conditions
// and queues it uses are constructed before it.
PngCapture::PngCapture() : worker([this] { Work(); }) {}

// The flag is set under the mutex so that the worker cannot miss it between testing its condition
// and going to sleep. Requests still waiting for a frame are dropped without a file.
PngCapture::~PngCapture() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void PngCapture::CapturePng(const std::string& path, Capture::Done done) {
    waiting.push_back({path, std::move(done), nullptr, false, {}});
}

// All waiting requests share one frame rather than copying its pixels. With none waiting, the
// frame is simply let go.
void PngCapture::TakeFrame(std::shared_ptr<const RgbFrame> frame) {
    if (waiting.empty()) return;
    {
        std::lock_guard lock(mutex);
        for (Job& job : waiting) {
            job.Frame = frame;
            queued.push_back(std::move(job));
        }
    }
    waiting.clear();
    wake.notify_all();
}

void PngCapture::Deliver() {
    // Taken out under the lock but run without it, so a callback may call back into this object
    // without deadlock and the worker is not held up.
    std::deque<Job> done;
    {
        std::lock_guard lock(mutex);
        done.swap(finished);
    }
    for (Job& job : done)
        if (job.WhenDone) job.WhenDone(job.Ok, job.Error);
}

void PngCapture::Settle() {
    {
        std::unique_lock lock(mutex);
        // An empty queue is not enough: the job being written has already left it and shows only
        // in `working`. Requests still waiting for a frame are not waited for.
        idle.wait(lock, [this] { return queued.empty() && working == 0; });
    }
    Deliver();
}

void PngCapture::KeepFrameReady(int width, int height) {
    {
        std::lock_guard lock(mutex);
        readyWidth = std::max(0, width);
        readyHeight = std::max(0, height);
    }
    wake.notify_all();
}

std::shared_ptr<RgbFrame> PngCapture::FrameToFill(int width, int height) {
    std::shared_ptr<RgbFrame> frame;
    {
        std::lock_guard lock(mutex);
        // Moving the frame out leaves `ready` empty, which is the worker's cue to make another. A
        // reused frame can still hold an earlier picture, so the caller has to overwrite all of
        // it.
        if (ready && ready->Width == width && ready->Height == height) frame = std::move(ready);
    }
    wake.notify_all(); // the worker makes the next one
    if (frame) return frame;
    frame = std::make_shared<RgbFrame>();
    frame->Width = width;
    frame->Height = height;
    frame->Pixels.resize(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 3);
    return frame;
}

bool PngCapture::Busy() const {
    std::lock_guard lock(mutex);
    return !queued.empty() || working > 0 || !finished.empty();
}

// Holds the mutex except while allocating or encoding. Queued jobs go before preparing a spare
// frame, and a stop takes effect only once the queue is empty.
void PngCapture::Work() {
    std::unique_lock lock(mutex);
    auto wantReady = [this] { return readyWidth > 0 && readyHeight > 0 && !ready; };
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queued.empty() || wantReady(); });
        if (queued.empty() && stopping) return; // stopping with nothing left
        if (queued.empty()) {
            const int w = readyWidth, h = readyHeight;
            lock.unlock();
            auto frame = std::make_shared<RgbFrame>();
            frame->Width = w;
            frame->Height = h;
            frame->Pixels.assign(static_cast<std::size_t>(w) * h * 3, 0); // touched here, not in a frame
            lock.lock();
            // The wanted size may have changed while the lock was released; a frame of the old
            // size is then dropped and the loop goes round again for the new one.
            if (!ready && readyWidth == w && readyHeight == h) ready = std::move(frame);
            continue;
        }
        Job job = std::move(queued.front());
        queued.pop_front();
        // Counted before unlocking, so Settle and Busy still see the job while it is in neither
        // queue.
        ++working;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        job.Ok = WritePng(*job.Frame, job.Path, job.Error);
        const auto end = std::chrono::steady_clock::now();
        // Recorded for failed writes as well.
        writtenAt.store(end.time_since_epoch().count());
        writeNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
        lock.lock();
        // A frame nobody else holds becomes the next one kept ready (frames handed over are
        // ReadFrame's own, never const objects, so filling it again is fine).
        if (job.Frame.use_count() == 1 && !ready && job.Frame->Width == readyWidth && job.Frame->Height == readyHeight)
            ready = std::const_pointer_cast<RgbFrame>(job.Frame);
        // Finished jobs keep no pixels while they wait for delivery. When two requests share a
        // frame, dropping it here also lets the second job find itself the sole holder and recycle
        // it.
        job.Frame.reset();
        --working;
        finished.push_back(std::move(job));
        idle.notify_all();
    }
}

bool PngCapture::WritePng(const RgbFrame& frame, const std::string& path, std::string& error) {
    // A failed ReadFrame leaves a 0 x 0 frame, which ends here. The size check keeps the encoder
    // from reading past the pixels.
    if (frame.Width <= 0 || frame.Height <= 0 ||
        frame.Pixels.size() != static_cast<std::size_t>(frame.Width) * frame.Height * 3) {
        error = "no frame to capture";
        return false;
    }
    // The bands of the picture deflated on a few threads at once: the file is ready in a fraction
    // of the time, and a busy machine still has cores to spare for it.
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    const std::vector<std::uint8_t> png = draw::PngEncoder::Encode(frame.Pixels.data(), frame.Width, frame.Height, threads);
    if (png.empty()) {
        error = "cannot encode the picture as PNG";
        return false;
    }
    // Beside the target, so the rename stays within one directory.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Saved because fclose may change errno before the message is built.
    const int writeError = errno;
    // fclose comes first in the condition so the file is closed even after a short write. It also
    // flushes buffered data, so a full disk may show up only here.
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeError);
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine::sdl
