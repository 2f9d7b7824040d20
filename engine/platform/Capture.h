// Capturing the whole virtual screen as a 24-bit RGB PNG. A request is taken at the end of the
// current frame (after drawing); the pixels are encoded off the frame and `done` runs on the
// main thread once the file is written (or failed), at a later frame in a window and before the
// next frame in headless runs.
#pragma once
#include <functional>
#include <string>

namespace engine {

class CaptureBackend {
public:
    virtual ~CaptureBackend() = default;
    virtual void CapturePng(const std::string& path, std::function<void(bool ok, const std::string& error)> done) = 0;
};

class Capture {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;
    // Asks for the frame to be drawn and captured into `path` (replacing an earlier file).
    // Without a drawing backend, or when `path` is something other than a regular file (a device,
    // a FIFO, a socket, a folder), it fails at once with an error and writes nothing.
    static void RequestPng(const std::string& path, Done done);
    static void SetBackend(CaptureBackend* backend) { S().backend_ = backend; }
    static bool Available() { return S().backend_ != nullptr; }

private:
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        CaptureBackend* backend_ = nullptr;
    };
    static State& S();
};

} // namespace engine
