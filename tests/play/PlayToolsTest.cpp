// The player's tools and the pause: the lens and its three finds, focus mode, pause and continue,
// the back key and the app going to the background, restart and exit.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "play/PlayFixture.h"

namespace quorrel {

namespace {

class PlayTools : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MyUtility::Sound = true;
    }
    static bool Highlighted(std::int32_t number) { return engine::Tweens::CountOn(TileShowing(number)->Owner()) > 0; }
    static void SettleTweens() { Seconds(0.6f); }
    static engine::Image* OwnImage(const std::string& name) { return Object(name)->GetComponent<engine::Image>(); }
};

TEST_F(PlayTools, TheLensGivesThreeFindsAndRepeatsTheLastOneFree) {
    OpenAndPlay(GameType::Normal);
    EXPECT_EQ(TextOf("FindButtonText"), "3");

    Tap("FindButton");
    EXPECT_EQ(TextOf("FindButtonText"), "2");
    EXPECT_EQ(Peer().TempTileNumber(), 1);
    EXPECT_TRUE(Highlighted(1));
    SettleTweens();
    Tap("FindButton"); // the same target again costs nothing
    EXPECT_EQ(TextOf("FindButtonText"), "2");
    EXPECT_TRUE(Highlighted(1));

    TapInOrder(1);
    Tap("FindButton");
    EXPECT_EQ(TextOf("FindButtonText"), "1");
    TapInOrder(1);
    SettleTweens();
    Tap("FindButton"); // the third find spends the last use and still finds
    EXPECT_EQ(TextOf("FindButtonText"), "0");
    EXPECT_EQ(Peer().TempTileNumber(), 3);
    EXPECT_TRUE(Highlighted(3));
    EXPECT_EQ(SoundsNamed("MagErrorSFX"), 0);

    SettleTweens();
    Tap("FindButton"); // after three uses the target last shown is still found
    EXPECT_TRUE(Highlighted(3));
    EXPECT_EQ(SoundsNamed("MagErrorSFX"), 0);

    TapInOrder(1);
    SettleTweens();
    const int rightSounds = SoundsNamed("RightClickSFX");
    Tap("FindButton"); // a new target with no use left
    EXPECT_EQ(SoundsNamed("MagErrorSFX"), 1);
    EXPECT_EQ(SoundsNamed("RightClickSFX"), rightSounds);
    EXPECT_FALSE(Highlighted(4));
    EXPECT_EQ(Peer().TempTileNumber(), 3);
    EXPECT_EQ(TextOf("FindButtonText"), "0");
    EXPECT_NE(Object("FindButton")->Rotation, 0.0f) << "the lens wobbles";
}

TEST_F(PlayTools, LensAndPauseDoNothingWhileTheGameIsHalted) {
    Open(GameType::Normal);
    Frames(10);
    Tap("FindButton");
    Tap("PauseButtonObject");
    engine::Input::QueueAppPause(true);
    Frames(1);
    EXPECT_EQ(TextOf("FindButtonText"), "3");
    EXPECT_FALSE(Object("PauseMenu")->ActiveSelf());
    EXPECT_EQ(SoundsNamed("MagErrorSFX") + SoundsNamed("RightClickSFX") + SoundsNamed("WrongClickSFX"), 0);
}

TEST_F(PlayTools, FocusModeLeavesOnlyTheNumbersAndItsOwnButton) {
    Open(GameType::Normal);
    Frames(20); // focus mode acts during the countdown too
    Tap("FocusButton");
    SettleTweens();
    EXPECT_TRUE(Peer().FocusMode());
    for (const char* name : {"PauseSlot", "LensSlot", "ClockCard", "TargetCard", "WrongClicksCard", "RecordCard",
                             "GameTitle", "FocusHint"})
        EXPECT_EQ(Object(name)->Scale, (engine::Vec3{0, 0, 0})) << name;
    EXPECT_FLOAT_EQ(OwnImage("BoardFrame")->Tint.a, 0.0f);
    EXPECT_FLOAT_EQ(OwnImage("FocusBar")->Tint.a, 0.0f);
    EXPECT_FLOAT_EQ(OwnImage("CountDownPanel")->Tint.a, 1.0f) << "the countdown keeps hiding the board";
    EXPECT_EQ(OwnImage("FocusButton")->Tint, engine::Color::FromBytes(0, 255, 255, 100));
    for (Tile* t : Tiles()) {
        EXPECT_FLOAT_EQ(t->Owner()->GetComponent<engine::Image>()->Tint.a, 0.0f);
        EXPECT_FLOAT_EQ(t->Owner()->Find("Box")->GetComponent<engine::Image>()->Tint.a, 1.0f);
        EXPECT_EQ(t->Owner()->Find("Box")->Scale, (engine::Vec3{1, 1, 1}));
    }
    // The focus button stays where the player can reach it, so focus mode can be left.
    engine::SceneObject* button = Object("FocusButton");
    engine::SceneObject* hit = engine::EventSystem::HitTest(button->ScreenRect().Center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == button || hit->Parent() == button);

    Tap("FocusButton");
    SettleTweens();
    EXPECT_FALSE(Peer().FocusMode());
    EXPECT_EQ(Object("ClockCard")->Scale, (engine::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(OwnImage("BoardFrame")->Tint.a, 100.0f / 255.0f);
    EXPECT_EQ(OwnImage("FocusButton")->Tint, engine::Color::FromBytes(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(Tiles()[0]->Owner()->GetComponent<engine::Image>()->Tint.a, 100.0f / 255.0f);
    EXPECT_EQ(SoundsNamed("FocusModeSFX"), 2);
}

TEST_F(PlayTools, PauseStopsTheClockAndContinueResumesItASecondLater) {
    OpenAndPlay(GameType::Normal);
    Seconds(1.0f);
    Tap("PauseButtonObject");
    const float atPause = Peer().elapsedTime();
    const std::string shown = TextOf("TimeText");
    EXPECT_TRUE(Peer().Pause());
    EXPECT_FALSE(Peer().TimerRunning());
    SettleTweens();
    EXPECT_TRUE(Object("PauseMenu")->ActiveSelf());
    EXPECT_EQ(Object("PauseMenu")->Scale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(Object("HideNumberPanel")->Scale, (engine::Vec3{0, 0, 0})) << "the numbers are out of sight";

    Tap("PauseButtonObject"); // a second press opens nothing more
    engine::App::SetPlatform(engine::PlatformKind::Android);
    engine::Input::QueueBackKey(); // nor does the back key close the menu
    Frames(1);
    Seconds(3.0f);
    EXPECT_EQ(Peer().elapsedTime(), atPause);
    EXPECT_EQ(TextOf("TimeText"), shown);
    EXPECT_TRUE(Object("PauseMenu")->ActiveSelf());
    EXPECT_EQ(SoundsNamed("WrongClickSFX"), 1);

    Tap("ContinueButton");
    Seconds(0.9f);
    EXPECT_TRUE(Peer().Pause()) << "play resumes only when the board is back";
    Seconds(0.2f);
    EXPECT_FALSE(Peer().Pause());
    EXPECT_FALSE(Object("PauseMenu")->ActiveSelf());
    EXPECT_EQ(Object("HideNumberPanel")->Scale, (engine::Vec3{1, 1, 1}));
    EXPECT_NEAR(Peer().elapsedTime(), atPause + 0.1f, 0.05f) << "the paused time is not counted";
    TapInOrder(1);
    EXPECT_EQ(Manager()->NextTileNum(), 2);
}

TEST_F(PlayTools, TheBackKeyAndTheBackgroundPauseOnlyARunningGame) {
    engine::App::SetPlatform(engine::PlatformKind::Android);
    Open(GameType::Normal);
    engine::Input::QueueBackKey();
    Frames(1);
    engine::Input::QueueAppPause(true);
    engine::Input::QueueAppPause(false);
    Frames(1);
    EXPECT_FALSE(Object("PauseMenu")->ActiveSelf()) << "nothing happens during the countdown";

    Play();
    engine::Input::QueueBackKey();
    Frames(1);
    EXPECT_TRUE(Object("PauseMenu")->ActiveSelf());

    Open(GameType::Normal);
    Play();
    engine::Input::QueueAppPause(true);
    Frames(1);
    EXPECT_TRUE(Peer().Pause());
    EXPECT_TRUE(Object("PauseMenu")->ActiveSelf());
    engine::Input::QueueAppPause(false); // back, or the next game would begin away
    Frames(1);

    engine::App::SetPlatform(engine::PlatformKind::Desktop);
    Open(GameType::Normal);
    Play();
    engine::Input::QueueBackKey();
    Frames(1);
    EXPECT_FALSE(Peer().Pause()) << "off Android the escape key is not the back key";
}

// A background event while the game is halted finds nothing to pause; play that then begins
// (at the end of the countdown) or resumes (at the end of a continue) with the app still away
// is paused at once, so an Infinite game never runs out unattended.
TEST_F(PlayTools, PlayThatBeginsOrResumesWhileTheAppIsAwayIsFoundPaused) {
    MyUtility::InfiniteFreeGames = 2;
    Open(GameType::Infinite);
    Seconds(1.0f);
    engine::Input::QueueAppPause(true);
    Frames(1);
    EXPECT_FALSE(Object("PauseMenu")->ActiveSelf()) << "the countdown goes on";
    Seconds(2.0f);
    EXPECT_EQ(Object("CountDownPanel")->Scale.x, 1.0f) << "still counting while the player is away";
    Seconds(3.0f); // the countdown ends with the app still away
    EXPECT_TRUE(Peer().Pause());
    EXPECT_FALSE(Peer().TimerRunning());
    EXPECT_TRUE(Object("PauseMenu")->ActiveSelf());
    Seconds(20.0f); // twice the time an unattended Infinite game would last
    EXPECT_EQ(Modes::Staus, GameStaus::Playing);
    EXPECT_EQ(engine::World::Get().ActiveSceneIndex(), 3);
    EXPECT_FLOAT_EQ(Peer().CountDownTime(), 10.0f) << "no time was spent";
    EXPECT_EQ(MyUtility::InfiniteFreeGames, 1) << "the game's own start used the one try";

    // Back, continue, and away again before the board has grown back.
    engine::Input::QueueAppPause(false);
    Frames(1);
    Tap("ContinueButton");
    Seconds(0.5f);
    engine::Input::QueueAppPause(true);
    Frames(1);
    Seconds(1.0f);
    EXPECT_TRUE(Peer().Pause()) << "the resume found the app away";
    EXPECT_TRUE(Object("PauseMenu")->ActiveSelf());
    Seconds(20.0f);
    EXPECT_EQ(Modes::Staus, GameStaus::Playing);
    EXPECT_FLOAT_EQ(Peer().CountDownTime(), 10.0f);

    // A player back before play begins finds the countdown still running and then plays.
    engine::Input::QueueAppPause(false);
    Open(GameType::Normal);
    engine::Input::QueueAppPause(true);
    Frames(1);
    Seconds(1.0f);
    engine::Input::QueueAppPause(false);
    Frames(1);
    Play();
    EXPECT_FALSE(Object("PauseMenu")->ActiveSelf());
}

TEST_F(PlayTools, RestartPlaysAFreshGameAndUsesAFreeTryOfAGatedGame) {
    MyUtility::RomanFreeGames = 2;
    OpenAndPlay(GameType::Roman);
    EXPECT_EQ(MyUtility::RomanFreeGames, 1);
    EXPECT_TRUE(Object("RestartButton")->ActiveSelf());
    engine::Ref<GameManager> first(Manager());
    TapInOrder(3);
    Tap("PauseButtonObject");
    SettleTweens();
    Tap("RestartButton");
    Seconds(1.6f);
    EXPECT_TRUE(first);
    Seconds(0.3f);
    ASSERT_FALSE(first) << "the play scene loads afresh about 1.75 s after the tap";
    EXPECT_EQ(engine::World::Get().ActiveSceneIndex(), 3);
    EXPECT_EQ(Manager()->NextTileNum(), 1);
    EXPECT_EQ(MyUtility::RomanFreeGames, 0);
    EXPECT_FALSE(Object("RestartButton")->ActiveSelf()) << "no try left: the pause menu offers no restart";
    EXPECT_FALSE(engine::Preferences::HasKey("Roman"));
}

TEST_F(PlayTools, ExitLeavesForTheModeMenuAndTouchesNoRecord) {
    OpenAndPlay(GameType::Normal);
    TapInOrder(4);
    Tap("PauseButtonObject");
    SettleTweens();
    Tap("ExitButton");
    EXPECT_EQ(Modes::Staus, GameStaus::Menu);
    Seconds(1.4f);
    EXPECT_EQ(engine::World::Get().ActiveSceneIndex(), 3);
    EXPECT_TRUE(MyUtility::MoveLeftToRightModeMenuUI);
    Seconds(0.2f);
    EXPECT_EQ(engine::World::Get().ActiveSceneIndex(), 2);
    EXPECT_EQ(MyUtility::TileReached, 0);
    EXPECT_EQ(MyUtility::elapsedTimeList, nullptr);
    EXPECT_FALSE(engine::Preferences::HasKey("Normal"));
}

} // namespace

} // namespace quorrel
