/*
 * Keeps the simulated network's state in one object of the current runtime and moves its work
 * between two threads. Record is the way in: it starts the thread and the pump before it notes a
 * call. Scheduled work then waits until ReportDue passes the SDK thread a snapshot of the game
 * clock and settings, and Pump afterwards runs what the handlers queued for the main thread.
 */
#include "ads/AdNetwork.h"

#include "ads/AdObject.h"
#include "ads/AdOverlay.h"
#include "ads/AdPump.h"
#include "ads/MainThreadExecutor.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"

#include <atomic>

namespace ads {

namespace {

struct Network {
    AdSettings Settings;
    std::deque<AdCall> Calls;
    // Totals since the last Reset; unlike Calls they lose nothing when old entries are dropped.
    std::map<std::string, std::size_t> Counts;
    // Atomic because loads start on the main thread and end on the SDK thread.
    std::atomic<std::size_t> LoadsInFlight{0};
    engine::Ref<AdPump> Pump;
    AdThread Thread; // last member: stopped and joined first when the process ends
};

Network& Net() { return engine::Runtime::Current().Get<Network>(); }

} // namespace

const char* AdKindName(AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded"; }

void AdNetwork::EnsureRunning() {
    Network& n = Net();
    n.Thread.Start();
    // The pump lives in the world; a world that was cleared (tests, a new run) gets a new one.
    if (!n.Pump) {
        engine::World& world = engine::World::Get();
        engine::SceneObject* root = world.CreateRoot(AdPump::RootName);
        world.KeepAcrossLoads(root);
        n.Pump = engine::Ref<AdPump>(root->AddComponent<AdPump>());
    }
}

void AdNetwork::Initialize(std::function<void(const InitStatus&)> onComplete) {
    // Recording comes first because it also starts the thread that will run the callback scheduled
    // below.
    Record("initialise", nullptr);
    Schedule(engine::Time::Now() + Settings().InitSeconds, [done = std::move(onComplete)](const AdConditions&) {
        if (done) done(InitStatus{});
    });
}

AdSettings& AdNetwork::Settings() { return Net().Settings; }

const std::deque<AdCall>& AdNetwork::Calls() { return Net().Calls; }

std::size_t AdNetwork::CallCount(const std::string& call) {
    // Looked up with find, since operator[] would add a zero entry that CallCounts would then
    // list.
    auto& counts = Net().Counts;
    auto it = counts.find(call);
    return it == counts.end() ? 0 : it->second;
}

const std::map<std::string, std::size_t>& AdNetwork::CallCounts() { return Net().Counts; }

std::size_t AdNetwork::LoadsInFlight() { return Net().LoadsInFlight; }

AdOverlay* AdNetwork::OnScreen() { return engine::World::Get().FindComponent<AdOverlay>(); }

bool AdNetwork::OnSdkThread() { return Net().Thread.OnThread(); }

void AdNetwork::Pump() {
    // Reporting first lets actions posted by the handlers run in this same frame.
    ReportDue();
    MainThreadExecutor::RunPending();
}

void AdNetwork::ReportDue() {
    Network& n = Net();
    AdConditions now;
    now.Now = engine::Time::Now();
    now.Online = !engine::Http::Offline();
    // Fills are read when a load reports, so a change also reaches loads already in flight.
    now.InterstitialFills = n.Settings.InterstitialFills;
    now.RewardedFills = n.Settings.RewardedFills;
    n.Thread.CatchUp(now);
}

void AdNetwork::Reset() {
    Network& n = Net();
    // The thread stops before the queue is cleared, so no handler can post an action afterwards.
    n.Thread.Stop();
    MainThreadExecutor::Clear();
    n.Settings = AdSettings{};
    n.Calls.clear();
    n.Counts.clear();
    // Loads dropped with the thread's tasks never reach LoadEnded, so the count is set back by
    // hand.
    n.LoadsInFlight = 0;
    if (auto* pump = n.Pump.Get()) engine::World::Get().Destroy(pump->Owner());
    n.Pump = nullptr;
}

void AdNetwork::Record(const std::string& call, const AdObject* ad) {
    EnsureRunning();
    Network& n = Net();
    AdCall c;
    c.Call = call;
    if (ad) {
        c.Kind = AdKindName(ad->Kind());
        c.Unit = ad->Unit();
        c.Ad = ad->Id();
    }
    c.Time = engine::Time::Now();
    n.Calls.push_back(std::move(c));
    // The 513th call pushes out the oldest.
    if (n.Calls.size() > MaxCalls) n.Calls.pop_front();
    ++n.Counts[call];
}

void AdNetwork::Schedule(double dueAt, AdThread::Work work) { Net().Thread.Schedule(dueAt, std::move(work)); }

void AdNetwork::LoadStarted() { ++Net().LoadsInFlight; }

void AdNetwork::LoadEnded() { --Net().LoadsInFlight; }

} // namespace ads
