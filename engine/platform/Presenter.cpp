// Whether the next frame is drawn, in the current runtime.
#include "engine/platform/Presenter.h"

#include "engine/core/Runtime.h"

namespace engine {

Presenter::State& Presenter::S() { return Runtime::Current().Get<State>(); }

} // namespace engine
