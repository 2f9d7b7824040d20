// The simulated ads SDK: loads that report on the SDK's own thread once the game clock has passed
// their latency, fill and fail settings and the switched-off network, initialisation and the
// main-thread executor, the full-screen advertisement with its close button and reward countdown,
// and the record of calls.
#include "ads/AdNetwork.h"
#include "ads/AdOverlay.h"
#include "ads/InterstitialAd.h"
#include "ads/MainThreadExecutor.h"
#include "ads/RewardedAd.h"
#include "engine/platform/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorrel {

namespace {

using namespace engine;
using ads::AdNetwork;

// What the SDK reported, seen from the handler that received it.
struct Report {
    std::string Event;
    bool OnSdkThread = false;
    std::int64_t Frame = 0;
};

// A recorder may run on the SDK's thread while the test body runs on its own, so handlers append
// to `reports` under `mutex` and Events() copies the names out under the same lock. gtest builds a
// new fixture object for each test, so `reports` starts empty there; a test that watches several
// advertisements in turn has to clear it itself.
class AdNetworkTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mainThread = std::this_thread::get_id();
    }

    // Subscribes a recorder to every event of `ad`.
    void Watch(ads::AdObject& ad) {
        Record(ad.OnAdLoaded, "loaded");
        Record(ad.OnAdFailedToLoad, "failed-to-load");
        Record(ad.OnAdFailedToShow, "failed-to-show");
        Record(ad.OnAdOpening, "opening");
        Record(ad.OnAdClosed, "closed");
        // Only a rewarded advertisement has the reward event, so the cast finds it; for an
        // interstitial the cast gives null and the five shared events are all that is recorded.
        if (auto* rewarded = dynamic_cast<ads::RewardedAd*>(&ad)) Record(rewarded->OnUserEarnedReward, "earned");
    }
    void Record(ads::AdEvent& event, std::string name) {
        // `name` is captured by value because the handler runs long after Record() has returned.
        event.Subscribe([this, name](const std::shared_ptr<ads::AdObject>&, const ads::AdEventArgs&) {
            std::lock_guard lock(mutex);
            // The flag needs both checks to agree: the handler is off the test's thread, and the
            // network itself says this is its own thread.
            reports.push_back({name, std::this_thread::get_id() != mainThread && AdNetwork::OnSdkThread(), Time::Frame()});
        });
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (auto& r : reports) out.push_back(r.Event);
        return out;
    }
    static SceneObject* Named(const std::string& name) { return World::Get().FindByName(name); }
    // The tap goes to a point on the screen, not to the object: whatever lies on top at the centre
    // of `o` receives it. The tests use this to tap a game button through the advertisement
    // covering it. The frame afterwards lets the queued tap be handled.
    static void Tap(SceneObject* o) {
        Input::QueueTap(o->ScreenRect().Center());
        Frames(1);
    }

    std::thread::id mainThread;
    std::mutex mutex;
    std::vector<Report> reports;
};

// Each case runs one load to its single report and pins the exact frame: nothing one frame early,
// the expected event on the frame itself, and no second report later.
TEST_F(AdNetworkTest, ALoadReportsOnTheSdkThreadOnceTheGameClockHasPassedItsLatency) {
    const struct {
        ads::AdKind Kind;
        bool Fills, Online;
        double Latency;
        const char* Expected;
    } cases[] = {
        {ads::AdKind::Interstitial, true, true, 1.0, "loaded"},
        {ads::AdKind::Rewarded, true, true, 1.0, "loaded"},
        {ads::AdKind::Interstitial, false, true, 1.0, "failed-to-load"},
        {ads::AdKind::Rewarded, false, true, 2.5, "failed-to-load"},
        {ads::AdKind::Rewarded, true, false, 1.0, "failed-to-load"}, // offline: the request times out
        {ads::AdKind::Interstitial, true, false, 0.5, "failed-to-load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ads::AdKindName(c.Kind)) + (c.Fills ? " fill" : " fail") + (c.Online ? "" : " offline"));
        reports.clear();
        auto& s = AdNetwork::Settings();
        s.LoadSeconds = c.Latency;
        (c.Kind == ads::AdKind::Interstitial ? s.InterstitialFills : s.RewardedFills) = c.Fills;
        Http::SetOffline(!c.Online);
        std::shared_ptr<ads::AdObject> ad;
        if (c.Kind == ads::AdKind::Interstitial) ad = ads::InterstitialAd::Create("unit-i");
        else ad = ads::RewardedAd::Create("unit-r");
        // Subscribing comes before LoadAd, so no report can be missed.
        Watch(*ad);
        Frames(1);
        const std::int64_t asked = Time::Frame();
        ad->LoadAd(ads::AdRequest::Default());
        EXPECT_EQ(AdNetwork::LoadsInFlight(), 1u);
        // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down: 2.5 s
        // gives 150.5, so 150 frames, and 0.5 s gives 30.
        const int frames = static_cast<int>(c.Latency * 60 + 0.5);
        Frames(frames - 1);
        EXPECT_TRUE(Events().empty()) << "a frame early";
        Frames(1);
        // This has to be an ASSERT, as the checks below index reports[0].
        ASSERT_EQ(Events(), std::vector<std::string>{c.Expected});
        EXPECT_TRUE(reports[0].OnSdkThread);
        EXPECT_EQ(reports[0].Frame, asked + frames);
        EXPECT_EQ(ad->IsLoaded(), std::string(c.Expected) == "loaded");
        EXPECT_EQ(AdNetwork::LoadsInFlight(), 0u);
        // Two more seconds of game time, in which a repeated report would show up.
        Frames(120);
        EXPECT_EQ(Events().size(), 1u) << "a load reports once";
        AdNetwork::Reset();
    }
}

// The callback posts from the SDK's thread, and the posted action must then run on the main
// thread. The two frame numbers show that the hand-over costs no extra frame.
TEST_F(AdNetworkTest, InitialisationCallsBackOnceOnItsThreadAndTheExecutorRunsOnTheMainThread) {
    int callbacks = 0, actions = 0;
    bool callbackOnSdkThread = false, actionOnMainThread = false;
    std::int64_t callbackFrame = 0, actionFrame = 0;
    AdNetwork::Initialize([&](const ads::InitStatus&) {
        ++callbacks;
        callbackOnSdkThread = std::this_thread::get_id() != mainThread;
        callbackFrame = Time::Frame();
        ads::MainThreadExecutor::Post([&] {
            ++actions;
            actionOnMainThread = std::this_thread::get_id() == mainThread;
            actionFrame = Time::Frame();
        });
    });
    // 0.2 s is 12 frames, short of the 15 the callback takes.
    Seconds(0.2f);
    EXPECT_EQ(callbacks, 0);
    Seconds(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(callbackOnSdkThread);
    EXPECT_TRUE(actionOnMainThread);
    EXPECT_EQ(actionFrame, callbackFrame) << "queued while the SDK reported, run in the same frame's update";
    // The 15 is counted from frame 0, so a frame run before Initialize would shift it.
    EXPECT_EQ(callbackFrame, 15) << "0.25 s of game time at 60 frames a second";
}

TEST_F(AdNetworkTest, AnInterstitialCoversTheGameTakesEveryTapAndClosesByItsButton) {
    // One button fills the whole scene, so a tap that gets past the advertisement anywhere would
    // reach the log. Registering the scene also lets the test load it again further down.
    World::Get().RegisterScene(0, "Game", [](World& w) {
        SceneObject* canvas = w.CreateRoot("Canvas");
        canvas->Stretch();
        SceneObject* b = canvas->AddChild("GameButton");
        b->Stretch();
        b->AddComponent<Image>();
        b->AddComponent<Button>()->Clicked = [] { Log::Info("game tapped"); };
    });
    FrameLoop::Boot(0);
    auto ad = ads::InterstitialAd::Create("unit-i");
    Watch(*ad);
    ad->LoadAd(ads::AdRequest::Default());
    Seconds(1.1f);
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    ads::AdOverlay* shown = AdNetwork::OnScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Unit(), "unit-i");
    EXPECT_FALSE(ad->IsLoaded()) << "a shown interstitial is used up";
    // The middle of the screen and a point near each of two opposite corners.
    for (Vec2 at : {Vec2{10, 10}, Vec2{540, 1170}, Vec2{1070, 2330}}) {
        // The hit may be any child of the overlay, so the loop climbs to the root object and
        // compares that name.
        SceneObject* hit = EventSystem::HitTest(at);
        ASSERT_NE(hit, nullptr);
        while (hit->Parent()) hit = hit->Parent();
        EXPECT_EQ(hit->Name, ads::AdOverlay::RootName);
    }
    Tap(Named("GameButton"));
    EXPECT_FALSE(Log::Contains("game tapped"));
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opening"}));

    World::Get().LoadScene(0);
    Frames(1);
    ASSERT_NE(AdNetwork::OnScreen(), nullptr) << "kept across scene loads";
    Tap(Named("AdCloseButton"));
    Frames(1);
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    // The button is looked up again because the scene load replaced the earlier one. The log did
    // not hold this text before, so finding it now proves that this tap got through.
    Tap(Named("GameButton"));
    EXPECT_TRUE(Log::Contains("game tapped"));

    ad->Show();
    Frames(1);
    EXPECT_EQ(Events().back(), "failed-to-show") << "shown once only";
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
}

// Both runs share the first second and then part: one closes at about 3 s, the other waits past 5
// s and closes without a tap. Only the second may report "earned", and it must come before
// "closed".
TEST_F(AdNetworkTest, ARewardedAdvertisementCountsDownToItsRewardAndCanBeClosedEarlyWithout) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        reports.clear();
        auto ad = ads::RewardedAd::Create("unit-r");
        Watch(*ad);
        ad->LoadAd(ads::AdRequest::Default());
        Seconds(1.1f);
        ad->Show();
        // The label is looked up at each call, so this may only be used while the advertisement is
        // on screen.
        auto countdown = [] { return Named("AdCountdown")->GetComponent<Label>()->Text; };
        EXPECT_EQ(countdown(), "REWARD IN 5");
        Seconds(1);
        EXPECT_EQ(countdown(), "REWARD IN 4");
        if (early) {
            Seconds(2);
            Tap(Named("AdCloseButton"));
        } else {
            // This makes 4.9 s in all. The 0.1 s left still reads 1, so the countdown rounds up,
            // and the next 0.2 s crosses the end at 5 s.
            Seconds(3.9f);
            ASSERT_NE(AdNetwork::OnScreen(), nullptr);
            EXPECT_EQ(countdown(), "REWARD IN 1");
            Seconds(0.2f);
        }
        EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
        Frames(1);
        if (early) EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
        else EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
    }
}

TEST_F(AdNetworkTest, ShowsThatFailAndDestroyedAdvertisementsStaySilentOnScreen) {
    auto shy = ads::RewardedAd::Create("unit-r");
    Watch(*shy);
    shy->Show();
    Frames(1);
    EXPECT_EQ(Events(), std::vector<std::string>{"failed-to-show"}) << "nothing loaded yet";

    reports.clear();
    // The same object can still load after its failed show, which leaves ShowFails as the only
    // reason for the second failure.
    shy->LoadAd(ads::AdRequest::Default());
    Seconds(1.1f);
    AdNetwork::Settings().ShowFails = true;
    shy->Show();
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "failed-to-show"}));
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);

    reports.clear();
    auto gone = ads::InterstitialAd::Create("unit-i");
    Watch(*gone);
    gone->LoadAd(ads::AdRequest::Default());
    // The load must still be pending at Destroy: had it finished within this half second, "loaded"
    // would be recorded and the empty check below would fail.
    Seconds(0.5f);
    gone->Destroy();
    Seconds(2);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(AdNetwork::LoadsInFlight(), 0u);
}

TEST_F(AdNetworkTest, EveryCallIsRecordedWithItsUnitAndGameTime) {
    // Initialising without a callback is allowed and still recorded.
    AdNetwork::Initialize(nullptr);
    Seconds(0.5f);
    auto i = ads::InterstitialAd::Create("unit-i");
    i->LoadAd(ads::AdRequest::Default());
    Seconds(1.5f);
    i->Show();
    i->Destroy();
    const auto& calls = AdNetwork::Calls();
    // The loop below indexes five entries, so a wrong count must stop the test here.
    ASSERT_EQ(calls.size(), 5u);
    const char* names[] = {"initialise", "create", "load", "show", "destroy"};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(calls[k].Call, names[k]);
        EXPECT_EQ(calls[k].Unit, k == 0 ? "" : "unit-i");
        // Initialisation belongs to no advertisement, so its entry has an empty unit and number 0.
        EXPECT_EQ(calls[k].Ad, k == 0 ? 0u : i->Id());
    }
    EXPECT_DOUBLE_EQ(calls[0].Time, 0);
    // Game time adds up frame by frame, hence the tolerance; the first call came before any frame
    // of this test and is compared with 0 directly. The show falls at 0.5 + 1.5 = 2.0 s.
    EXPECT_NEAR(calls[1].Time, 0.5, 1e-6);
    EXPECT_NEAR(calls[3].Time, 2.0, 1e-6);
    EXPECT_EQ(AdNetwork::CallCount("load"), 1u);
}

} // namespace

} // namespace quorrel
