// The SDK's own thread. Loads, shows and initialisation report from here, as a real ads SDK may
// report from a thread of its own. Work is due at a time of the GAME clock: once per frame the
// main thread tells the thread what the clock says and waits while it reports everything due, so
// a headless run sees every event at the same frame each time it runs.
// A build without threads (QUORREL_NO_THREADS, the browser's) runs the same work in the same
// order inside CatchUp, on the main thread, with OnThread() true while it does.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ads {

// The world as the SDK sees it in one frame: the game clock, whether the device is online, and
// whether the network fills each kind of advertisement.
struct AdConditions {
    double Now = 0;
    bool Online = true;
    bool InterstitialFills = true;
    bool RewardedFills = true;
};

class AdThread {
public:
    using Work = std::function<void(const AdConditions&)>;

    AdThread() = default;
    ~AdThread();
    AdThread(const AdThread&) = delete;
    AdThread& operator=(const AdThread&) = delete;

    void Start();
    // Ends the thread; work still pending is dropped.
    void Stop();
    bool Running() const;

    // Runs `work` on the SDK thread once the game clock has reached `dueAt`. Any thread.
    void Schedule(double dueAt, Work work);
    // Main thread, once per frame: lets the SDK thread do everything due by `conditions.Now`
    // (in order of due time, then of scheduling) and waits until it has.
    void CatchUp(const AdConditions& conditions);

    std::size_t Pending() const;
#ifdef QUORREL_NO_THREADS
    bool OnThread() const { return runningDue; }
#else
    bool OnThread() const { return std::this_thread::get_id() == thread.get_id(); }
#endif

private:
    struct Task {
        double DueAt = 0;
        std::uint64_t Order = 0;
        Work Run;
    };
    void Loop();
    // Runs everything due by `now` in order of due time, then of scheduling; `lock` is held on
    // entry and exit, released while a task runs. False when stopped meanwhile.
    bool RunDue(std::unique_lock<std::mutex>& lock, const AdConditions& now);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable caughtUp;
    std::vector<Task> tasks;
    std::uint64_t nextOrder = 0;
    AdConditions conditions;
    std::uint64_t asked = 0;
    std::uint64_t answered = 0;
    bool stopping = false;
    std::thread thread;
#ifdef QUORREL_NO_THREADS
    bool started = false;
    bool runningDue = false;
#endif
};

} // namespace ads
