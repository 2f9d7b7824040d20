// A fresh process for each test. The engine's state (the world, routines, tweens, input, events,
// time, the services and their records, the files' and the history's stores, the ads stand-in)
// lives in one runtime: a test gets a new one and the old one ends, so nothing a test did is
// seen by the next. The game's static stores are reset to their values at process start.
#pragma once
#include "engine/core/Runtime.h"
#include "support/GameStores.h"

#include <optional>

namespace quorrel {

inline std::optional<engine::Runtime>& TestRuntime() {
    static std::optional<engine::Runtime> runtime;
    return runtime;
}

// Ends the test's runtime, if any: the world first, then the writes in flight finish.
inline void EndTestRuntime() {
    TestRuntime().reset();
    ResetGameStores();
}

// A new start of the process: the test's runtime ends and a fresh one is current.
inline void FreshRuntime() {
    EndTestRuntime();
    TestRuntime().emplace();
}

} // namespace quorrel
