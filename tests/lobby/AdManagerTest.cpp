// The ad service over the simulated SDK: one instance across reloads of its scene, the
// connectivity probe and its minute, the interstitial cadence, the retries of failed loads, the
// reward and the early close, the hand-over of SDK events to the main thread, and the bound on
// loads in flight while the mode menu's wait asks for an advertisement every frame.
#include "ads/AdNetwork.h"
#include "ads/AdOverlay.h"
#include "ads/MainThreadExecutor.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "game/Modes.h"
#include "stores/MyUtility.h"
#include "engine/ui/Label.h"
#include "lobby/AdManager.h"
#include "lobby/ModeMenuUIManager.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace quorrel {

namespace {

using namespace engine;
using ads::AdNetwork;

// Stands in for the mode menu's wait: a new rewarded request on every frame until one has
// loaded or 30 s have passed, then the advertisement is shown when one is loaded.
class WaitForAd : public Component {
public:
    int WaitsDone = 0;
    Routine Wait() {
        const double start = Time::Now();
        WaitUntil over{[start] {
            AdManager::Instance()->RequestAndLoadRewardedAd();
            return MyUtility::RewardedAdLoaded || Time::Now() - start > 30.0;
        }};
        co_await over;
        if (MyUtility::RewardedAdLoaded) AdManager::Instance()->ShowRewardedAd();
        ++WaitsDone;
    }
};

class AdService : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Preferences::Open(folder.String());
        // Refused at once on this machine: the probe says "no connection" without any traffic.
        AdManager::SetProbeAddress("http://127.0.0.1:1/");
        menuBuilds = 0;
        World& w = World::Get();
        w.RegisterScene(0, "Lobby", [](World& world) {
            world.CreateRoot("Canvas");
            world.CreateRoot("AdManager")->AddComponent<AdManager>();
        });
        w.RegisterScene(2, "ModeMenu", [](World& world) {
            ++menuBuilds;
            world.CreateRoot("Canvas")->AddComponent<WaitForAd>();
        });
    }

    // The player's start: the main menu loads the counts and holds the service.
    static void Start() {
        MyUtility::LoadFreeGamesCount();
        FrameLoop::Boot(0);
        Frames(1);
        SettleProbes();
    }
    // Frames pass (a little wall time each) until no probe is on its way, then one more so the
    // probe routine has taken the answer.
    static void SettleProbes() {
        for (int i = 0; i < 600 && Http::InFlight() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
        Frames(1);
    }
    static std::size_t Created(const char* kind) {
        return std::count_if(AdNetwork::Calls().begin(), AdNetwork::Calls().end(),
                             [&](const ads::AdCall& c) { return c.Call == "create" && c.Kind == kind; });
    }
    static std::size_t Probes() {
        const std::string url = AdManager::ProbeAddress();
        return std::count_if(Http::Records().begin(), Http::Records().end(),
                             [&](const HttpRecord& r) { return r.Url == url; });
    }
    static void Tap(const std::string& name) {
        SceneObject* o = World::Get().FindByName(name);
        ASSERT_NE(o, nullptr) << name;
        Input::QueueTap(o->ScreenRect().Center());
        Frames(1);
    }

    TempFolder folder{"ads"};
    inline static int menuBuilds = 0;
};

TEST_F(AdService, ReloadingItsSceneKeepsOneInstanceOneInitialisationAndOneProbeAMinute) {
    Start();
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) {
        World::Get().LoadScene(0);
        Frames(2);
    }
    EXPECT_EQ(World::Get().FindComponents<AdManager>().size(), 1u);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_TRUE(World::Get().IsKept(first->Owner()));
    Seconds(1);
    EXPECT_EQ(AdNetwork::CallCount("initialise"), 1u);
    EXPECT_EQ(Created("interstitial"), 1u) << "the copies made no SDK call";
    EXPECT_EQ(Created("rewarded"), 1u);
    EXPECT_EQ(Probes(), 1u);
    Seconds(59);
    SettleProbes();
    EXPECT_EQ(Probes(), 2u);
    Seconds(60);
    SettleProbes();
    EXPECT_EQ(Probes(), 3u);
    EXPECT_FALSE(MyUtility::NetConnection);
}

TEST_F(AdService, TheProbeTellsTheConnectionByARealRequest) {
    Start();
    const struct {
        const char* Reply; // nullptr: the network is switched off
        bool Connected;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok", true},
        {"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
        {"HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", true},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reply ? c.Reply : "offline");
        MyUtility::NetConnection = !c.Connected;
        LoopbackServer server(c.Reply ? c.Reply : "");
        AdManager::SetProbeAddress(server.Url());
        Http::SetOffline(c.Reply == nullptr);
        AdManager::Instance()->NetworkCheck();
        SettleProbes();
        EXPECT_EQ(MyUtility::NetConnection, c.Connected);
    }
}

TEST_F(AdService, TheCadenceCheckShowsALoadedInterstitialOnlyWhenDueAndNeverDuringAGame) {
    Start();
    Seconds(1.5f);
    ASSERT_TRUE(MyUtility::InterstitialAdLoaded);
    ASSERT_EQ(MyUtility::InterstetialGameCount, 0) << "a fresh install";

    MyUtility::InterstetialGameCount = 1;
    AdManager::ShowInterstetialADCheck();
    Modes::Staus = GameStaus::Playing;
    MyUtility::InterstetialGameCount = -6;
    AdManager::ShowInterstetialADCheck();
    Frames(1);
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
    EXPECT_EQ(Created("interstitial"), 1u);

    // The flag says nothing is loaded: the check preloads, even during a game.
    MyUtility::InterstitialAdLoaded = false;
    AdManager::ShowInterstetialADCheck();
    EXPECT_EQ(Created("interstitial"), 2u);
    EXPECT_EQ(AdNetwork::CallCount("destroy"), 1u) << "the previous interstitial is released";
    Seconds(1.1f);
    ASSERT_TRUE(MyUtility::InterstitialAdLoaded);

    Modes::Staus = GameStaus::Menu;
    AdManager::ShowInterstetialADCheck();
    ads::AdOverlay* shown = AdNetwork::OnScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Kind(), ads::AdKind::Interstitial);
    Frames(1);
    EXPECT_EQ(MyUtility::InterstetialGameCount, -2) << "an opening makes up for four starts only";
    EXPECT_EQ(Preferences::GetInt("InterstetialCountString", 99), -2);
    EXPECT_TRUE(Preferences::Dirty()) << "written, not saved";
    Tap("AdCloseButton");
    Frames(1);

    // Nothing listens to the closing: the flag stays, and the next show finds the SDK's test false.
    EXPECT_TRUE(MyUtility::InterstitialAdLoaded);
    AdManager::ShowInterstetialADCheck();
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
    EXPECT_EQ(Created("interstitial"), 3u);
    EXPECT_EQ(AdNetwork::CallCount("show"), 1u);
}

TEST_F(AdService, WithoutAnInstanceTheCadenceCheckDoesNothing) {
    MyUtility::InterstetialGameCount = 0;
    AdManager::ShowInterstetialADCheck();
    EXPECT_EQ(AdNetwork::Calls().size(), 0u);
    EXPECT_TRUE(Log::Contains("No ad service"));
}

TEST_F(AdService, AFailedInterstitialIsRetriedOnlyWhileConnectedAFailedRewardedAlways) {
    AdNetwork::Settings().InterstitialFills = false;
    AdNetwork::Settings().RewardedFills = false;
    Start(); // the probe is refused: not connected
    Seconds(4.5f); // loads asked at 0.25 s fail after 1 s each
    EXPECT_EQ(Created("interstitial"), 1u);
    EXPECT_EQ(Created("rewarded"), 5u);
    EXPECT_FALSE(MyUtility::InterstitialAdLoaded);

    MyUtility::NetConnection = true;
    MyUtility::InterstetialGameCount = 0;
    AdManager::ShowInterstetialADCheck();
    EXPECT_EQ(Created("interstitial"), 2u);
    Seconds(3);
    EXPECT_EQ(Created("interstitial"), 5u) << "asked again at each failure";
    MyUtility::NetConnection = false;
    Seconds(3);
    EXPECT_EQ(Created("interstitial"), 5u) << "no retry once the connection is gone";
    EXPECT_EQ(AdNetwork::LoadsInFlight(), 1u) << "the rewarded chain alone";
}

TEST_F(AdService, ARewardGrantsThreeTriesAndReloadsTheSceneAnEarlyCloseGrantsNothing) {
    Preferences::SetInt("MirrorFGCK", 0);
    Start();
    Modes::Mode = GameType::Mirror;
    World::Get().LoadScene(2);
    Seconds(1.5f);
    ASSERT_TRUE(MyUtility::RewardedAdLoaded);
    ASSERT_EQ(menuBuilds, 1);

    AdManager::Instance()->ShowRewardedAd();
    ASSERT_NE(AdNetwork::OnScreen(), nullptr);
    Seconds(2);
    Tap("AdCloseButton");
    Frames(2);
    EXPECT_EQ(MyUtility::MirrorFreeGames, 0);
    EXPECT_EQ(menuBuilds, 1) << "the screen stays as it was";
    EXPECT_FALSE(MyUtility::RewardedAdLoaded);
    EXPECT_EQ(Created("rewarded"), 2u) << "the closing asks for a new one";

    Seconds(1.1f);
    ASSERT_TRUE(MyUtility::RewardedAdLoaded);
    AdManager::Instance()->ShowRewardedAd();
    Seconds(5);
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
    Frames(1);
    EXPECT_EQ(MyUtility::MirrorFreeGames, 3);
    EXPECT_EQ(MyUtility::InfiniteFreeGames, 1);
    EXPECT_EQ(MyUtility::RomanFreeGames, 1);
    EXPECT_EQ(Preferences::GetInt("MirrorFGCK", -1), 3);
    EXPECT_FALSE(Preferences::Dirty());
    EXPECT_EQ(World::Get().ActiveSceneIndex(), 2);
    EXPECT_EQ(menuBuilds, 2) << "the mode menu is loaded again at once";
    EXPECT_FALSE(MyUtility::RewardedAdLoaded);
    Frames(3);
    EXPECT_EQ(Created("rewarded"), 3u) << "one new request; the closing after the reward reached no handler";
}

TEST_F(AdService, ShowingARewardedAdvertisementWithNoneLoadedRequestsOneAndShowsNothing) {
    AdNetwork::Settings().RewardedFills = false;
    Start();
    Seconds(0.5f);
    const std::size_t before = Created("rewarded");
    AdManager::Instance()->ShowRewardedAd();
    EXPECT_EQ(Created("rewarded"), before + 1);
    EXPECT_EQ(AdNetwork::CallCount("show"), 0u);
    Frames(1);
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
}

TEST_F(AdService, EventsFromTheSdkThreadReachTheHandlersOnTheMainThreadOnly) {
    Start();
    Seconds(0.5f); // initialised, both loads on their way
    // One frame's pump split in two: the SDK reports, then the main thread takes its queue.
    Time::BeginFrame(1.0f);
    AdNetwork::ReportDue();
    EXPECT_EQ(ads::MainThreadExecutor::Pending(), 2u) << "both loaded events handed over";
    EXPECT_FALSE(MyUtility::InterstitialAdLoaded) << "no handler ran on the SDK's thread";
    EXPECT_FALSE(MyUtility::RewardedAdLoaded);
    ads::MainThreadExecutor::RunPending();
    EXPECT_TRUE(MyUtility::InterstitialAdLoaded);
    EXPECT_TRUE(MyUtility::RewardedAdLoaded);
}

TEST_F(AdService, LoadsInFlightStayBoundedThroughRepeatedWaitsWithLoadsFailing) {
    AdNetwork::Settings().RewardedFills = false;
    Start();
    MyUtility::NetConnection = true;
    World::Get().LoadScene(2);
    Frames(1);
    auto* waiter = World::Get().FindComponent<WaitForAd>();
    std::size_t most = 0;
    for (int wait = 0; wait < 3; ++wait) {
        waiter->StartRoutine(waiter->Wait());
        for (int f = 0; f < 31 * 60; ++f) {
            Frames(1);
            most = std::max(most, AdNetwork::LoadsInFlight());
        }
        ASSERT_EQ(waiter->WaitsDone, wait + 1);
    }
    // A request every frame, each failing after 1 s: about one second's worth of frames at a time.
    EXPECT_LE(most, 63u);
    EXPECT_GE(most, 55u);
    Seconds(3);
    EXPECT_EQ(AdNetwork::LoadsInFlight(), 1u) << "the latest request's chain goes on alone";
    const std::size_t created = AdNetwork::CallCount("create");
    Seconds(10);
    EXPECT_EQ(AdNetwork::CallCount("create"), created + 10) << "one retry a second";
}

TEST_F(AdService, AnAdvertisementThatLoadsDuringTheWaitIsTheOneShown) {
    AdNetwork::Settings().RewardedFills = false;
    Start();
    Seconds(1.5f);
    ASSERT_FALSE(MyUtility::RewardedAdLoaded);
    AdNetwork::Settings().RewardedFills = true;
    MyUtility::NetConnection = true;
    World::Get().LoadScene(2);
    Frames(1);
    auto* waiter = World::Get().FindComponent<WaitForAd>();
    waiter->StartRoutine(waiter->Wait());
    Seconds(1.2f);
    ASSERT_EQ(waiter->WaitsDone, 1);
    ads::AdOverlay* shown = AdNetwork::OnScreen();
    ASSERT_NE(shown, nullptr) << "the loaded advertisement is shown, not the newest request";
    EXPECT_EQ(shown->Kind(), ads::AdKind::Rewarded);
    Frames(2);
    EXPECT_TRUE(MyUtility::RewardedAdLoaded) << "no failure to show cleared the flag";
}

// The game's own screens and the service, with nothing set by hand: no Mirror try left and no
// rewarded advertisement ready, a connection that a real probe reports, and an advertisement that
// loads during the mode menu's wait. The mode menu asks for a new advertisement every frame of
// its wait, so more of them load right after the one shown; none of them may take its place,
// or its reward never arrives.
TEST_F(AdService, AnAdvertisementThatLoadsDuringTheModeMenusWaitPaysWhenWatchedToItsEnd) {
    LoopbackServer server("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    AdManager::SetProbeAddress(server.Url());
    quorrel::RegisterScenes();
    Preferences::SetInt("MirrorFGCK", 0);
    Preferences::SetInt("FirstMirror", 0);
    Preferences::SetInt("InterstetialCountString", 10);
    AdNetwork::Settings().RewardedFills = false;
    Modes::Mode = GameType::Mirror;
    FrameLoop::Boot(0); // the main menu loads the counts and holds the service
    Frames(1);
    SettleProbes();
    ASSERT_TRUE(MyUtility::NetConnection) << "the probe answered";
    World::Get().LoadScene(2);
    Seconds(1.5f);
    Ref<ModeMenuUIManager> before(World::Get().FindComponent<ModeMenuUIManager>());
    ASSERT_TRUE(before);
    ASSERT_FALSE(MyUtility::RewardedAdLoaded);
    const auto playText = [] {
        SceneObject* button = World::Get().FindByName("PlayButtonObject");
        auto* label = button ? button->GetComponentInChildren<Label>() : nullptr;
        return label ? label->Text : std::string("(none)");
    };
    ASSERT_EQ(playText(), "LOAD YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 s");

    AdNetwork::Settings().RewardedFills = true; // the ad network fills again
    Tap("PlayButtonObject");
    for (int i = 0; i < 120 && !AdNetwork::OnScreen(); ++i) Frames(1);
    ads::AdOverlay* shown = AdNetwork::OnScreen();
    ASSERT_NE(shown, nullptr) << "the advertisement that loaded is shown";
    ASSERT_EQ(shown->Kind(), ads::AdKind::Rewarded);
    EXPECT_EQ(playText(), "WATCH AD\n<size=40%>You Get 3 FREE TRIES");
    for (int i = 0; i < 60 * 8 && AdNetwork::OnScreen(); ++i) Frames(1); // watched to its end
    ASSERT_EQ(AdNetwork::OnScreen(), nullptr);
    Frames(3);
    EXPECT_EQ(MyUtility::MirrorFreeGames, 3);
    EXPECT_EQ(Preferences::GetInt("MirrorFGCK", -1), 3);
    EXPECT_FALSE(before) << "the mode menu is loaded again";
    EXPECT_EQ(World::Get().ActiveSceneIndex(), 2);
    EXPECT_EQ(playText(), "PLAY\n<size=40%>You Have 3 FREE TRIES");
}

} // namespace

} // namespace quorrel
