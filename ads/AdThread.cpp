// The SDK thread runs only while the main thread waits for it in CatchUp, so the order of events
// never depends on how the two threads happen to be scheduled.
#include "ads/AdThread.h"

#include <algorithm>
#include <chrono>

namespace ads {

namespace {
// Due times are sums of frame steps; this keeps "one second later" from slipping a frame.
constexpr double DueSlack = 1e-6;
} // namespace

AdThread::~AdThread() { Stop(); }

#ifdef QUORREL_NO_THREADS
void AdThread::Start() {
    std::lock_guard lock(mutex);
    if (started) return;
    started = true;
    stopping = false;
}

void AdThread::Stop() {
    std::lock_guard lock(mutex);
    started = false;
    stopping = true;
    tasks.clear();
}

bool AdThread::Running() const {
    std::lock_guard lock(mutex);
    return started && !stopping;
}

void AdThread::CatchUp(const AdConditions& now) {
    std::unique_lock lock(mutex);
    if (!started || stopping || runningDue) return;
    runningDue = true;
    RunDue(lock, now);
    runningDue = false;
}
#else
void AdThread::Start() {
    std::lock_guard lock(mutex);
    if (thread.joinable()) return;
    stopping = false;
    asked = answered = 0;
    thread = std::thread([this] { Loop(); });
}

void AdThread::Stop() {
    {
        std::lock_guard lock(mutex);
        if (!thread.joinable()) {
            tasks.clear();
            return;
        }
        stopping = true;
    }
    wake.notify_all();
    caughtUp.notify_all();
    thread.join();
    std::lock_guard lock(mutex);
    thread = std::thread();
    tasks.clear();
}

bool AdThread::Running() const {
    std::lock_guard lock(mutex);
    return thread.joinable() && !stopping;
}

#endif

void AdThread::Schedule(double dueAt, Work work) {
    std::lock_guard lock(mutex);
    tasks.push_back({dueAt, nextOrder++, std::move(work)});
}

#ifndef QUORREL_NO_THREADS
void AdThread::CatchUp(const AdConditions& now) {
    std::unique_lock lock(mutex);
    if (!thread.joinable() || stopping) return;
    // With nothing due the thread would only look and answer: it is not woken for that, which
    // spares a still screen two thread switches a frame.
    if (std::none_of(tasks.begin(), tasks.end(), [&](const Task& t) { return t.DueAt <= now.Now + DueSlack; })) return;
    conditions = now;
    const std::uint64_t ticket = ++asked;
    wake.notify_all();
    // The thread only hands work to the game's handlers, which queue it for the main thread;
    // the limit is there so a handler that hangs cannot freeze the game.
    caughtUp.wait_for(lock, std::chrono::seconds(5), [&] { return answered >= ticket || stopping; });
}
#endif

std::size_t AdThread::Pending() const {
    std::lock_guard lock(mutex);
    return tasks.size();
}

bool AdThread::RunDue(std::unique_lock<std::mutex>& lock, const AdConditions& now) {
    for (;;) {
        auto due = tasks.end();
        for (auto it = tasks.begin(); it != tasks.end(); ++it) {
            if (it->DueAt > now.Now + DueSlack) continue;
            if (due == tasks.end() || it->DueAt < due->DueAt || (it->DueAt == due->DueAt && it->Order < due->Order))
                due = it;
        }
        if (due == tasks.end()) return true;
        Task task = std::move(*due);
        tasks.erase(due);
        lock.unlock();
        try {
            task.Run(now);
        } catch (...) {
            // A handler that throws must not take the SDK down with it.
        }
        lock.lock();
        if (stopping) return false;
    }
}

#ifndef QUORREL_NO_THREADS
void AdThread::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || asked != answered; });
        if (stopping) return;
        const AdConditions now = conditions;
        const std::uint64_t ticket = asked;
        if (!RunDue(lock, now)) return;
        answered = ticket;
        caughtUp.notify_all();
    }
}
#endif

} // namespace ads
