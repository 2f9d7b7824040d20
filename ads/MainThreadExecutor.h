// The SDK's main-thread executor: any thread queues an action, and the main thread runs it at the
// executor's next per-frame update. The game hands every SDK callback over through it.
#pragma once
#include <cstddef>
#include <functional>

namespace ads {

class MainThreadExecutor {
public:
    // Any thread.
    static void Post(std::function<void()> action);
    // Main thread, once per frame: runs the actions queued before this call, oldest first.
    // Actions they queue in turn wait for the next frame.
    static void RunPending();
    static std::size_t Pending();
    static void Clear();
};

} // namespace ads
