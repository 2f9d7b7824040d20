// The mode menu: every look of the play button and what a tap does in it, the wait for a
// rewarded advertisement (its pulse, its 30 s limit, a lost connection, an advertisement that
// arrives), the first-visit key, the back key under the instructions, and the direction flags.
// The scene is entered directly, without an ad service, so only this screen's rules act.
#include "menus/MenuFixture.h"

#include "game/MyStrings.h"
#include "lobby/ModeMenuUIManager.h"

namespace quorrel {

using namespace engine;

namespace {

class ModeMenu : public MenuFixture {
protected:
    // Enters the mode menu of `game` with its instructions already seen once.
    static void Enter(GameType game, bool seenBefore = true) {
        MyUtility::Sound = true; // as the main menu leaves it on a fresh install
        Modes::Mode = game;
        if (seenBefore) Preferences::SetInt(ModeMenuUIManager::FirstVisitKey(game), 0);
        FrameLoop::Boot(2);
        Frames(1);
    }
    static void Tries(std::int32_t n) {
        MyUtility::InfiniteFreeGames = n;
        MyUtility::RomanFreeGames = n;
        MyUtility::MirrorFreeGames = n;
    }
    static ModeMenuUIManager* Menu() { return World::Get().FindComponent<ModeMenuUIManager>(); }
    static std::string PlayText() { return LabelText("PlayButtonObject"); }
    static Color PlayColor() { return ImageColor("PlayButtonObject"); }
    static float OverlayScale() {
        SceneObject* o = Menu()->InstructionsPanel.Get();
        return o && o->ActiveInHierarchy() ? o->Scale.x : 0;
    }
};

const Color Purple = Color::FromBytes(200, 0, 255, 100);
const Color Orange = Color::FromBytes(255, 100, 0, 255);
const Color Blue = Color::FromBytes(0, 0, 255, 255);
const Color Red = Color::FromBytes(255, 0, 0, 255);
const char* const NoConnection = "NO CONNECTION\n<size=40%>PLEASE TURN ON YOUR DATA";

TEST_F(ModeMenu, ThePlayButtonShowsTheAllowanceAsTheScreenOpens) {
    struct Case {
        GameType game;
        std::int32_t tries;
        bool loaded, connected;
        std::optional<Color> color; // nothing: the scene's own colour stays
        const char* text;
    };
    const Case cases[] = {
        {GameType::Normal, 0, false, false, Purple, "PLAY"},
        {GameType::Reverse, 0, true, true, Purple, "PLAY"},
        {GameType::Timed, 0, false, true, Purple, "PLAY"},
        {GameType::Infinite, 1, false, false, std::nullopt, "PLAY\n<size=40%>You Have 1 FREE TRIES"},
        {GameType::Roman, 5, true, true, std::nullopt, "PLAY\n<size=40%>You Have 5 FREE TRIES"},
        {GameType::Mirror, 0, true, false, Orange, "WATCH AD\n<size=40%>You Get 3 FREE TRIES"},
        {GameType::Infinite, 0, false, true, Blue, "LOAD YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 s"},
        {GameType::Roman, 0, false, false, Red, NoConnection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameTypeName(c.game) + " " + std::to_string(c.tries));
        Relaunch();
        Tries(c.tries);
        MyUtility::RewardedAdLoaded = c.loaded;
        MyUtility::NetConnection = c.connected;
        Modes::Mode = c.game;
        Preferences::SetInt(ModeMenuUIManager::FirstVisitKey(c.game), 0);
        FrameLoop::Boot(2);
        const Color sceneColor = PlayColor();
        Frames(1);
        EXPECT_EQ(PlayText(), c.text);
        EXPECT_EQ(PlayColor(), c.color.value_or(sceneColor));
    }
}

TEST_F(ModeMenu, PlayStartsTheGameWhenItMayAndIgnoresASecondTap) {
    for (auto [game, tries] : {std::pair{GameType::Timed, 0}, std::pair{GameType::Mirror, 1}}) {
        SCOPED_TRACE(GameTypeName(game));
        Relaunch();
        Tries(tries);
        Enter(game);
        Seconds(0.6f);
        Tap("PlayButtonObject");
        Tap("PlayButtonObject");
        EXPECT_EQ(Sounds("RightClickSFX"), 1);
        EXPECT_EQ(MyUtility::MirrorFreeGames, tries); // a try is counted by the play scene, not here
        Seconds(0.7f);
        EXPECT_LT(Must("safeAreaPanel")->WorldPosition().x, 0);
        Seconds(0.1f);
        EXPECT_EQ(Scene(), 3);
    }
}

TEST_F(ModeMenu, WithoutTriesOrConnectionATapIsHeardOnceAndTheButtonHoldsUntilTheScreenIsEnteredAgain) {
    Tries(0);
    Enter(GameType::Infinite);
    Seconds(0.6f);
    Tap("PlayButtonObject");
    EXPECT_EQ(Sounds("RightClickSFX"), 1);
    EXPECT_GT(Must("PlayButtonObject")->Scale.y, 1); // the shake
    Seconds(0.5f);
    MyUtility::NetConnection = true; // even a connection now changes nothing until the next visit
    Tap("PlayButtonObject");
    Seconds(1);
    EXPECT_EQ(Sounds("RightClickSFX"), 1);
    EXPECT_EQ(PlayText(), NoConnection);
    EXPECT_EQ(PlayColor(), Red);
    EXPECT_EQ(Scene(), 2);
}

TEST_F(ModeMenu, TheWaitPulsesAndGivesUpAfterThirtySecondsThenTakesANewTap) {
    Tries(0);
    MyUtility::NetConnection = true;
    Enter(GameType::Roman);
    Seconds(0.6f);
    Tap("PlayButtonObject");
    Frames(1);
    EXPECT_EQ(PlayText(), "LOADING YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 <lowercase>s");
    EXPECT_EQ(PlayColor(), Blue);
    EXPECT_TRUE(Menu()->PlayButtonPulsing());
    Seconds(1);
    EXPECT_NE(Must("PlayButtonObject")->Scale.x, 1); // pulsing
    Tap("PlayButtonObject"); // ignored while waiting
    EXPECT_EQ(Sounds("RightClickSFX"), 1);

    Seconds(28.8f);
    EXPECT_EQ(PlayColor(), Blue);
    Seconds(0.3f);
    EXPECT_EQ(PlayText(), "FAILED TO LOAD AD\n<size=40%>PLEASE TRY AGAIN");
    EXPECT_EQ(PlayColor(), Red);
    EXPECT_FALSE(Menu()->PlayButtonPulsing());
    Frames(2);
    EXPECT_NE(Must("PlayButtonObject")->Rotation, 0); // shaken by rotation
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(Must("PlayButtonObject")->Scale.x, 1); // the last pulse has ended, none follows
    EXPECT_FLOAT_EQ(Must("PlayButtonObject")->Rotation, 0);

    Tap("PlayButtonObject");
    Frames(1);
    EXPECT_EQ(Sounds("RightClickSFX"), 2);
    EXPECT_EQ(PlayColor(), Blue);
    Seconds(1);
    EXPECT_NE(Must("PlayButtonObject")->Scale.x, 1); // the new wait pulses too
}

TEST_F(ModeMenu, ATapRightAfterAFailedWaitStillGetsAPulsingWait) {
    Tries(0);
    MyUtility::NetConnection = true;
    Enter(GameType::Mirror);
    Seconds(0.6f);
    Tap("PlayButtonObject");
    Seconds(30.2f);
    ASSERT_EQ(PlayColor(), Red);
    // The shakes of the failure and of this tap stop the pulse that was still running.
    Tap("PlayButtonObject");
    Seconds(0.5f);
    EXPECT_TRUE(Menu()->PlayButtonPulsing());
    EXPECT_NE(Must("PlayButtonObject")->Scale.x, 1);
}

TEST_F(ModeMenu, TheWaitEndsAtOnceWhenTheConnectionGoesOrAnAdvertisementArrives) {
    Tries(0);
    MyUtility::NetConnection = true;
    Enter(GameType::Infinite);
    Seconds(0.6f);
    Tap("PlayButtonObject");
    Seconds(2);
    MyUtility::NetConnection = false;
    Frames(1);
    EXPECT_EQ(PlayText(), NoConnection);
    EXPECT_EQ(PlayColor(), Red);
    EXPECT_FALSE(Menu()->PlayButtonPulsing());

    MyUtility::NetConnection = true; // back online: the button takes a tap again
    Seconds(2.1f);
    Tap("PlayButtonObject");
    EXPECT_EQ(Sounds("RightClickSFX"), 2);
    Seconds(1);
    MyUtility::RewardedAdLoaded = true;
    Frames(1);
    EXPECT_EQ(PlayText(), "WATCH AD\n<size=40%>You Get 3 FREE TRIES");
    EXPECT_EQ(PlayColor(), Orange);
}

// Instructions, Back and Highscores stop the wait's routines; the wait's pulse ends with them
// and the play button answers again (after the instructions, a tap starts a new wait).
TEST_F(ModeMenu, StoppingTheWaitEndsItsPulseAndThePlayButtonTakesTapsAgain) {
    for (const char* stopper : {"InstructionsButton", "BackButton", "HighscoreButton"}) {
        SCOPED_TRACE(stopper);
        Relaunch();
        Tries(0);
        MyUtility::NetConnection = true;
        Enter(GameType::Roman);
        Seconds(0.6f);
        Tap("PlayButtonObject");
        Seconds(0.5f);
        ASSERT_TRUE(Menu()->PlayButtonPulsing());
        ASSERT_NE(Must("PlayButtonObject")->Scale.x, 1);
        Tap(stopper);
        EXPECT_FALSE(Menu()->PlayButtonPulsing());
        EXPECT_FLOAT_EQ(Must("PlayButtonObject")->Scale.x, 1) << "the pulse is over at once";
        if (std::string(stopper) != "InstructionsButton") continue; // those leave the screen
        Seconds(2.5f);
        EXPECT_FLOAT_EQ(Must("PlayButtonObject")->Scale.x, 1) << "no pulse while nothing is awaited";
        Tap("InstructionsClose");
        Seconds(1.6f);
        Tap("PlayButtonObject");
        Frames(1);
        EXPECT_EQ(Sounds("RightClickSFX"), 3) << "play, instructions, and play again";
        EXPECT_TRUE(Menu()->PlayButtonPulsing()) << "a new wait";
        EXPECT_EQ(PlayColor(), Blue);
    }
}

TEST_F(ModeMenu, TheInstructionsOpenByThemselvesOnTheFirstVisitOfEachGameOnly) {
    Enter(GameType::Infinite, false);
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(OverlayScale(), 1);
    EXPECT_EQ(Menu()->Instructions->Text, MyStrings::InfiniteModeInstructions);
    EXPECT_EQ(Sounds("RightClickSFX"), 1); // as a tap would
    EXPECT_EQ(Preferences::GetInt("FirstInfinite", 1), 0);
    EXPECT_EQ(SavedFile().find("FirstInfinite"), std::string::npos); // written, not flushed
    EXPECT_TRUE(Preferences::Dirty());

    FrameLoop::Boot(2); // the next visit
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(OverlayScale(), 0);

    Enter(GameType::Roman, false); // another game has a key of its own
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(OverlayScale(), 1);
    EXPECT_EQ(Preferences::GetInt("FirstRoman", 1), 0);
    EXPECT_EQ(Preferences::GetInt("FirstMirror", 1), 1);
}

TEST_F(ModeMenu, TheBackKeyIsIgnoredWhileTheInstructionsCountAsOpen) {
    Android();
    Enter(GameType::Normal, false);
    Seconds(1.8f);
    Back();
    Seconds(1);
    EXPECT_EQ(Scene(), 2);
    EXPECT_EQ(Sounds("WrongClickSFX"), 0);

    Tap("InstructionsClose");
    EXPECT_EQ(Sounds("WrongClickSFX"), 1);
    Seconds(1.2f);
    // The buttons are unfolding and the guard is still held: this tap is lost but marks the
    // instructions as open, so the key stays ignored until they are closed again.
    ASSERT_GT(Must("InstructionsButtonSlot")->Scale.y, 0.1f);
    Tap("InstructionsButton");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(OverlayScale(), 0);
    Back();
    Seconds(1);
    EXPECT_EQ(Scene(), 2);
    EXPECT_EQ(Sounds("WrongClickSFX"), 1);

    Tap("InstructionsButton");
    Seconds(1.8f);
    Tap("InstructionsClose");
    Seconds(1.6f);
    Back();
    EXPECT_EQ(Sounds("WrongClickSFX"), 3);
    Seconds(0.9f);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(ModeMenu, TheDirectionFlagsDecideTheEntryAndAreSetByBackAndHighscores) {
    for (bool leftToRight : {true, false}) {
        Relaunch();
        MyUtility::MoveLeftToRightModeMenuUI = leftToRight;
        Modes::Mode = GameType::Normal;
        Preferences::SetInt("FirstNormal", 0);
        FrameLoop::Boot(2);
        EXPECT_NEAR(Must("safeAreaPanel")->WorldPosition().x, leftToRight ? LeftOffX() : RightOffX(), 0.5f);
        Seconds(0.52f);
        EXPECT_NEAR(Must("safeAreaPanel")->WorldPosition().x, SafeCentreX(), 0.5f);
    }

    MyUtility::MoveLeftToRightSelectMenu = false;
    Tap("BackButton");
    EXPECT_FALSE(MyUtility::MoveLeftToRightSelectMenu); // set only once the panel is out
    Seconds(0.7f);
    EXPECT_GT(Must("safeAreaPanel")->WorldPosition().x, SafeCentreX() + 100);
    Seconds(0.1f);
    EXPECT_TRUE(MyUtility::MoveLeftToRightSelectMenu);
    EXPECT_EQ(Scene(), 1);

    Relaunch();
    Enter(GameType::Normal);
    Seconds(0.6f);
    Tap("HighscoreButton");
    EXPECT_TRUE(MyUtility::MoveLeftToRightModeMenuUI); // at the tap
    Seconds(0.8f);
    EXPECT_EQ(Scene(), 5);
}

TEST_F(ModeMenu, TheTitleNamesTheGameAndIsMirroredForMirror) {
    for (GameType game : {GameType::Normal, GameType::Mirror}) {
        Relaunch();
        Enter(game);
        auto* title = Menu()->ModeTitle.Get();
        EXPECT_EQ(title->Text, Modes::GameTitle());
        EXPECT_FLOAT_EQ(title->Owner()->Scale.x, game == GameType::Mirror ? -1 : 1);
    }
}

} // namespace

} // namespace quorrel
