#include "engine/platform/Capture.h"

#include "engine/core/Runtime.h"
#include "engine/platform/FileTarget.h"
#include "engine/platform/Presenter.h"

namespace engine {

Capture::State& Capture::S() { return Runtime::Current().Get<State>(); }

void Capture::RequestPng(const std::string& path, Done done) {
    if (!S().backend_) {
        if (done) done(false, "no drawing backend to capture from");
        return;
    }
    // The picture is written next to the target and renamed over it: both must be files.
    for (const std::string& target : {path, path + ".part"})
        if (std::string why = RefusedFileTarget(target); !why.empty()) {
            if (done) done(false, why);
            return;
        }
    Presenter::RequestDraw();
    S().backend_->CapturePng(path, std::move(done));
}

} // namespace engine
