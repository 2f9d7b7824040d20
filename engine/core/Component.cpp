// Component helpers: routines and repeating timers run on the world's scheduler.
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

RoutineId Component::StartRoutine(Routine routine) {
    // The routine is registered under `this`, the key StopAllRoutines later passes.
    return World::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { World::Get().Routines().Stop(id); }

void Component::StopAllRoutines() { World::Get().Routines().StopAll(this); }

namespace {
// Parameters are taken by value so the coroutine keeps its own `action` after StartRepeating
// returns.
Routine Repeat(std::function<void()> action, float firstDelay, float interval) {
    co_await WaitSeconds{firstDelay};
    for (;;) {
        action();
        // The wait begins after `action` returns; a negative interval counts as 0.
        co_await WaitSeconds{interval > 0 ? interval : 0.0f};
    }
}
} // namespace

RoutineId Component::StartRepeating(std::function<void()> action, float firstDelay, float interval) {
    return StartRoutine(Repeat(std::move(action), firstDelay, interval));
}

} // namespace engine
