// Game time, real time and the frame count of the current runtime.
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

Time::State& Time::S() { return Runtime::Current().Get<State>(); }

} // namespace engine
