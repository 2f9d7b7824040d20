// The back key while an advertisement is on screen: it is the advertisement's, which it closes as
// its close button does (a rewarded one closed early grants nothing), and the screen beneath never
// acts on it: the mode menu under a rewarded or an interstitial advertisement, the result under
// the interstitial that follows a game.
#include "menus/MenuFixture.h"

#include "engine/platform/Http.h"
#include "ads/AdOverlay.h"
#include "play/GameManager.h"
#include "lobby/AdManager.h"

namespace quorrel {

using namespace engine;
using ads::AdNetwork;

namespace {

class AdBackKey : public MenuFixture {
protected:
    // The player's start on Android: the main menu brings the ad service, whose first
    // advertisements load in its first seconds.
    static void Start() {
        // The ads stand-in fills only with a network; the probe is refused at once, on this machine.
        Http::SetOffline(false);
        AdManager::SetProbeAddress("http://127.0.0.1:1/");
        Android();
        FrameLoop::Boot(0);
        Seconds(2);
        ASSERT_TRUE(MyUtility::InterstitialAdLoaded);
        ASSERT_TRUE(MyUtility::RewardedAdLoaded);
    }
    static void EnterModeMenu(GameType game) {
        Modes::Mode = game;
        Preferences::SetInt(std::string("First") + GameTypeName(game), 0); // instructions seen
        World::Get().LoadScene(2);
        Seconds(1.5f);
        ASSERT_EQ(Scene(), 2);
    }
};

TEST_F(AdBackKey, ARewardedAdvertisementInTheModeMenuIsClosedAndTheMenuStays) {
    Start();
    MyUtility::MirrorFreeGames = 0;
    MyUtility::InterstetialGameCount = 4; // no interstitial as the menu opens
    EnterModeMenu(GameType::Mirror);
    AdManager::Instance()->ShowRewardedAd();
    ASSERT_NE(AdNetwork::OnScreen(), nullptr);
    Seconds(2);
    Back();
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr) << "the back key closes the advertisement";
    Seconds(3);
    EXPECT_EQ(Scene(), 2) << "the mode menu never heard the key";
    EXPECT_EQ(MyUtility::MirrorFreeGames, 0) << "closed early: no reward";
    EXPECT_EQ(Sounds("WrongClickSFX"), 0);

    // With the advertisement gone, the key is the screen's again.
    Back();
    Seconds(1.5f);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(AdBackKey, TheModeMenusInterstitialIsClosedAndTheMenuStays) {
    Start();
    MyUtility::InterstetialGameCount = 0; // due as the menu opens
    EnterModeMenu(GameType::Normal);
    ASSERT_NE(AdNetwork::OnScreen(), nullptr);
    Back();
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
    Seconds(2);
    EXPECT_EQ(Scene(), 2);
}

TEST_F(AdBackKey, TheInterstitialAfterAGameIsClosedAndTheResultStays) {
    Start();
    MyUtility::InterstetialGameCount = 4;
    EnterModeMenu(GameType::Normal);
    World::Get().LoadScene(3);
    Frames(2);
    MyUtility::InterstetialGameCount = 0; // due as the game ends
    World::Get().FindComponent<GameManager>()->EndGame();
    for (int i = 0; i < 600 && !AdNetwork::OnScreen(); ++i) Frames(1);
    ASSERT_NE(AdNetwork::OnScreen(), nullptr);
    Seconds(1);
    ASSERT_EQ(Scene(), 4) << "the result opens beneath the advertisement";
    Back();
    EXPECT_EQ(AdNetwork::OnScreen(), nullptr);
    Seconds(2);
    EXPECT_EQ(Scene(), 4) << "the player sees the score the game ended with";
    Back();
    Seconds(1.5f);
    EXPECT_EQ(Scene(), 2);
}

// Off Android the escape key is no back key: the advertisement stays, and nothing beneath acts.
TEST_F(AdBackKey, OffAndroidTheKeyNeitherClosesTheAdvertisementNorReachesTheScreen) {
    Start();
    App::SetPlatform(PlatformKind::Desktop);
    MyUtility::InterstetialGameCount = 0;
    EnterModeMenu(GameType::Normal);
    ASSERT_NE(AdNetwork::OnScreen(), nullptr);
    Back();
    Seconds(1);
    EXPECT_NE(AdNetwork::OnScreen(), nullptr);
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_EQ(Scene(), 2);
}

} // namespace

} // namespace quorrel
