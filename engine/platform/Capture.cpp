#include "engine/platform/Capture.h"

#include "engine/core/FrameLoop.h"

namespace engine {

void Capture::RequestPng(const std::string& path, Done done) {
    if (!backend_) {
        if (done) done(false, "no drawing backend to capture from");
        return;
    }
    FrameLoop::RequestDraw();
    backend_->CapturePng(path, std::move(done));
}

} // namespace engine
