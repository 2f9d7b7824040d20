// The simulated ads SDK: initialisation, the network's settings (fill or fail per kind, latency
// of game time, shows that fail, the reward countdown), and a record of every call the game made
// with the advertisement on screen, for tests and the scenario runner. Whether the device is
// online is the platform's network switch (engine::Http::SetOffline): offline, every load fails
// after the same latency, as a real request would time out.
#pragma once
#include "ads/AdThread.h"
#include "ads/AdTypes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace ads {

class AdObject;
class AdOverlay;

struct AdSettings {
    bool InterstitialFills = true;
    bool RewardedFills = true;
    double LoadSeconds = 1.0;   // game time from a load to its loaded or failed event
    bool ShowFails = false;     // every show fails to show
    double RewardSeconds = 5.0; // the countdown of a rewarded advertisement
    double InitSeconds = 0.25;  // game time from initialising to the completion callback
};

struct AdCall {
    std::string Call;  // initialise, create, load, show, destroy
    std::string Kind;  // interstitial, rewarded, or empty for initialise
    std::string Unit;
    std::uint64_t Ad = 0;
    double Time = 0;   // game time of the call
};

class AdNetwork {
public:
    // Starts the SDK; `onComplete` is called once, on the SDK's thread, when it is ready.
    static void Initialize(std::function<void(const InitStatus&)> onComplete);

    // Main thread. Changes apply to loads that report from now on.
    static AdSettings& Settings();

    // Every call, oldest first (the most recent MaxCalls), and how many of each were made.
    static const std::deque<AdCall>& Calls();
    static std::size_t CallCount(const std::string& call);
    static const std::map<std::string, std::size_t>& CallCounts();
    static std::size_t LoadsInFlight();
    // The advertisement on screen, or nullptr.
    static AdOverlay* OnScreen();
    // Whether the caller runs on the SDK's thread.
    static bool OnSdkThread();

    // Once per frame (the pump): ReportDue, then the actions queued for the main thread run.
    static void Pump();
    // The SDK thread reports everything due by the game clock's now; returns when it has.
    static void ReportDue();

    // Starts over (a new run, a test): stops the thread and drops pending work, queued actions,
    // the record and the settings.
    static void Reset();

    // Used by the advertisement objects (main thread).
    static void Record(const std::string& call, const AdObject* ad);
    static void Schedule(double dueAt, AdThread::Work work);
    static void LoadStarted();
    static void LoadEnded(); // SDK thread

    static constexpr std::size_t MaxCalls = 512; // a few minutes of retries: a long run holds no more

private:
    static void EnsureRunning();
};

} // namespace ads
