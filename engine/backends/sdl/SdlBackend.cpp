// The factories behind SdlBackend.h.
#include "engine/backends/sdl/SdlBackend.h"

#include "engine/backends/sdl/HeadlessPresenter.h"
#include "engine/backends/sdl/WindowPresenter.h"

namespace engine::sdl {

// Both factories return what the presenter class makes; when that is null they copy its reason
// into `error`, provided the caller passed one, and on success they leave `error` untouched.
std::unique_ptr<Presenter> CreateWindowPresenter(const WindowOptions& options, std::string* error) {
    std::string why;
    auto presenter = WindowPresenter::Open(options, why);
    if (!presenter && error) *error = why;
    return presenter;
}

std::unique_ptr<Presenter> CreateHeadlessPresenter(std::string* error) {
    std::string why;
    auto presenter = HeadlessPresenter::Create(why);
    if (!presenter && error) *error = why;
    return presenter;
}

} // namespace engine::sdl
