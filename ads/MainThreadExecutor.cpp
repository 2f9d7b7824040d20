/*
 * Keeps a locked list of actions for the current runtime: Post appends from any thread, and
 * RunPending takes the whole list and runs it in order.
 */
#include "ads/MainThreadExecutor.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <exception>
#include <mutex>
#include <vector>

namespace ads {

namespace {

struct Queue {
    std::mutex Mutex;
    std::vector<std::function<void()>> Actions;
};

Queue& TheQueue() { return engine::Runtime::Current().Get<Queue>(); }

} // namespace

void MainThreadExecutor::Post(std::function<void()> action) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    q.Actions.push_back(std::move(action));
}

void MainThreadExecutor::RunPending() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(q.Mutex);
        // Swapping keeps the lock short and frees it before the actions run: one that calls Post
        // would otherwise lock the same mutex twice.
        now.swap(q.Actions);
    }
    for (auto& action : now) {
        // Caught for each action, so one that throws does not stop those after it.
        try {
            if (action) action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("An ads callback failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("An ads callback failed");
        }
    }
}

std::size_t MainThreadExecutor::Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    return q.Actions.size();
}

void MainThreadExecutor::Clear() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    q.Actions.clear();
}

} // namespace ads
