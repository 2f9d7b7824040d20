// The judging of taps on the board: right and wrong taps with their feedback, the allowance of
// wrong taps, what is handed on when a game is lost, and taps that are not judged.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "play/PlayFixture.h"

namespace quorrel {

namespace {

class PlayTaps : public PlayFixture {
protected:
    static void RunToResultScene() {
        for (int i = 0; i < 600 && engine::World::Get().ActiveSceneIndex() == 3; ++i) Frames(1);
        ASSERT_EQ(engine::World::Get().ActiveSceneIndex(), 4);
    }
    static int VibrationsOf(long ms) {
        int n = 0;
        for (auto& v : engine::Services::Record().Vibrations) n += v.Ms == ms;
        return n;
    }
};

// Only the tile to tap next is told its text after the tap (so it is made before the tap), and the
// target its next number; what they were told is what they then show.
TEST_F(PlayTaps, TheTileToTapNextIsToldTheTextItShowsAfterTheTap) {
    for (GameType game : {GameType::Normal, GameType::Reverse, GameType::Roman}) {
        SCOPED_TRACE(GameTypeName(game));
        OpenAndPlay(game);
        engine::Label* target = Object("NextTile")->GetComponentInChildren<engine::Label>();
        for (int tap = 0; tap < 3; ++tap) {
            Tile* next = TileShowing(Manager()->NextTileNum());
            ASSERT_NE(next, nullptr);
            for (Tile* t : Tiles()) {
                if (t && t != next) {
                    EXPECT_TRUE(t->GetTileText()->Upcoming.empty()) << t->Number;
                }
            }
            const std::vector<std::string> told = next->GetTileText()->Upcoming, targetTold = target->Upcoming;
            ASSERT_EQ(told.size(), 1u);
            ASSERT_EQ(targetTold.size(), 1u);
            TapNumber(Manager()->NextTileNum());
            EXPECT_EQ(next->GetTileText()->Text, told[0]);
            EXPECT_EQ(target->Text, targetTold[0]);
        }
    }
}

TEST_F(PlayTaps, ThreeWrongTapsAreAllowedAndTheFourthEndsTheGame) {
    MyUtility::Sound = true;
    OpenAndPlay(GameType::Normal);
    EXPECT_EQ(TextOf("WrongClicksText"), "3");
    TapInOrder(2);
    for (const char* left : {"2", "1", "0"}) {
        TapWrong();
        EXPECT_EQ(TextOf("WrongClicksText"), left);
        EXPECT_EQ(Modes::Staus, GameStaus::Playing);
    }
    EXPECT_TRUE(MyUtility::EndedProperly);
    TapWrong();
    EXPECT_EQ(Modes::Staus, GameStaus::GameOver);
    EXPECT_FALSE(MyUtility::EndedProperly);
    EXPECT_EQ(TextOf("WrongClicksText"), "0");
    EXPECT_FALSE(Peer().TimerRunning());

    RunToResultScene();
    EXPECT_EQ(MyUtility::WrongClicks, 4);
    EXPECT_EQ(MyUtility::TileReached, 2);
    EXPECT_EQ(MyUtility::elapsedTimeList->size(), 2u);
    EXPECT_FALSE(MyUtility::NewHighscore);
    EXPECT_FALSE(engine::Preferences::HasKey("Normal")) << "a lost game keeps no record";
    EXPECT_EQ(SoundsNamed("WrongEndSFX"), 1);
    EXPECT_EQ(SoundsNamed("CorrectEndSFX"), 0);
}

TEST_F(PlayTaps, InfiniteEndsAtTheFirstWrongTapAndStillCounts) {
    MyUtility::Sound = true;
    OpenAndPlay(GameType::Infinite);
    EXPECT_EQ(TextOf("WrongClicksText"), "0");
    TapInOrder(5);
    TapWrong();
    EXPECT_EQ(Modes::Staus, GameStaus::GameOver);
    EXPECT_TRUE(MyUtility::EndedProperly);
    RunToResultScene();
    EXPECT_EQ(MyUtility::WrongClicks, 1);
    EXPECT_EQ(MyUtility::TileReached, 5);
    EXPECT_EQ(engine::Preferences::GetInt("Infinite", 0), 5);
    EXPECT_EQ(SoundsNamed("CorrectEndSFX"), 1);
}

// The tile reached after a game lost on wrong taps, as the result screen shows it.
TEST_F(PlayTaps, TileReachedIsTheLastNumberTappedRight) {
    const struct {
        GameType game;
        int rightTaps;
        std::int32_t tileReached;
    } cases[] = {{GameType::Normal, 0, 0},   {GameType::Reverse, 0, 0}, {GameType::Reverse, 10, 41},
                 {GameType::Timed, 37, 37}, {GameType::Mirror, 12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(GameTypeName(c.game) + " after " + std::to_string(c.rightTaps));
        OpenAndPlay(c.game);
        TapInOrder(c.rightTaps);
        for (int i = 0; i < 4; ++i) TapWrong();
        RunToResultScene();
        EXPECT_EQ(MyUtility::TileReached, c.tileReached);
        EXPECT_EQ(MyUtility::WrongClicks, 4);
        EXPECT_EQ(MyUtility::elapsedTimeList->size(), static_cast<std::size_t>(c.rightTaps));
    }
}

TEST_F(PlayTaps, TapsAfterTheEndChangeNothing) {
    MyUtility::Sound = true;
    OpenAndPlay(GameType::Normal);
    TapInOrder(3);
    for (int i = 0; i < 4; ++i) TapWrong();
    ASSERT_EQ(Modes::Staus, GameStaus::GameOver);
    Tile* target = TileShowing(4);
    const int rightSounds = SoundsNamed("RightClickSFX");
    const int wrongSounds = SoundsNamed("WrongClickSFX");
    TapNumber(4);
    TapWrong();
    EXPECT_EQ(Manager()->NextTileNum(), 4);
    EXPECT_EQ(target->Number, 4);
    EXPECT_EQ(Peer().WrongClicks(), 4);
    EXPECT_EQ(SoundsNamed("RightClickSFX"), rightSounds);
    EXPECT_EQ(SoundsNamed("WrongClickSFX"), wrongSounds);
    RunToResultScene();
    EXPECT_EQ(MyUtility::TileReached, 3);
}

TEST_F(PlayTaps, ATapBesideTheNumberIsNotJudged) {
    OpenAndPlay(GameType::Normal);
    Tile* one = TileShowing(1);
    const engine::Rect plate = one->Owner()->ScreenRect();
    engine::Input::QueueTap({plate.x + 2, plate.y + plate.h / 2}); // on the plate, outside the box
    Frames(1);
    EXPECT_EQ(Manager()->NextTileNum(), 1);
    EXPECT_EQ(Peer().WrongClicksAllowed(), 3);
}

// Players of speed games tap with both thumbs: each finger's tap is judged, also while another
// finger is still down, in the order the fingers lift.
TEST_F(PlayTaps, OverlappingFingersAreEachATap) {
    OpenAndPlay(GameType::Normal);
    auto box = [](std::int32_t number) { return TileShowing(number)->Owner()->Find("Box")->ScreenRect().Center(); };
    // Two thumbs: 1 down, 2 down, 1 up, 2 up.
    const engine::Vec2 one = box(1), two = box(2);
    engine::Input::QueuePointerDown(one, 1);
    Frames(1);
    engine::Input::QueuePointerDown(two, 2);
    Frames(1);
    engine::Input::QueuePointerUp(one, 1);
    Frames(1);
    engine::Input::QueuePointerUp(two, 2);
    Frames(1);
    EXPECT_EQ(Manager()->NextTileNum(), 3);
    // Three fingers in one frame, lifted in the order of their numbers: 3, 4, 5.
    const engine::Vec2 three = box(3), four = box(4), five = box(5);
    engine::Input::QueuePointerDown(five, 7);
    engine::Input::QueuePointerDown(three, 5);
    engine::Input::QueuePointerDown(four, 6);
    engine::Input::QueuePointerUp(three, 5);
    engine::Input::QueuePointerUp(four, 6);
    engine::Input::QueuePointerUp(five, 7);
    Frames(1);
    EXPECT_EQ(Manager()->NextTileNum(), 6);
    EXPECT_EQ(Peer().WrongClicksAllowed(), 3);
    // Lifted out of order, the early finger's tile is a wrong tap and the next one still counts.
    const engine::Vec2 six = box(6), seven = box(7);
    engine::Input::QueuePointerDown(six, 1);
    engine::Input::QueuePointerDown(seven, 2);
    engine::Input::QueuePointerUp(seven, 2);
    engine::Input::QueuePointerUp(six, 1);
    Frames(1);
    EXPECT_EQ(Manager()->NextTileNum(), 7);
    EXPECT_EQ(Peer().WrongClicksAllowed(), 2);
}

TEST_F(PlayTaps, FeedbackFollowsTheSoundAndVibrationSwitches) {
    OpenAndPlay(GameType::Normal);
    engine::Services::ClearRecord();
    Tile* one = TileShowing(1);
    TapNumber(1);
    EXPECT_TRUE(engine::Services::Record().Sounds.empty());
    EXPECT_TRUE(engine::Services::Record().Vibrations.empty());
    EXPECT_GT(engine::Tweens::CountOn(one->Owner()), 0u) << "the scale punch plays regardless";

    MyUtility::Sound = true;
    MyUtility::Vibrate = true;
    TapNumber(2);
    EXPECT_EQ(SoundsNamed("RightClickSFX"), 1);
    EXPECT_EQ(VibrationsOf(50), 1);
    TapWrong();
    EXPECT_EQ(SoundsNamed("WrongClickSFX"), 1);
    EXPECT_EQ(VibrationsOf(100), 1);
}

TEST_F(PlayTaps, TheCountdownKeepsTapsFromTheBoard) {
    Open(GameType::Normal);
    Frames(30);
    ASSERT_TRUE(Peer().Pause());
    TapNumber(1);
    TapWrong();
    EXPECT_EQ(Manager()->NextTileNum(), 1);
    EXPECT_EQ(Peer().WrongClicksAllowed(), 3);
}

} // namespace

// The three tweens that halt or resume play leave tiles on screen while the stopwatch is
// stopped: a tap on one is heard by nobody and counts for nothing.
class HaltedTaps : public PlayTaps {
protected:
    void SetUp() override {
        PlayTaps::SetUp();
        MyUtility::Sound = true;
        MyUtility::Vibrate = true;
    }
    // A tile whose number lies under its own centre (nothing covers it) and is `right` or not.
    static Tile* ReachableTile(bool right) {
        for (Tile* t : Tiles()) {
            if (!t || t->Number == 0 || (t->Number == Manager()->NextTileNum()) != right) continue;
            engine::SceneObject* box = t->Owner()->Find("Box");
            engine::SceneObject* hit = engine::EventSystem::HitTest(box->ScreenRect().Center());
            if (hit && (hit == box || hit->Parent() == box)) return t;
        }
        return nullptr;
    }
    // Taps a reachable tile of each kind and checks that neither was judged.
    static void ExpectTapsIgnored(const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(Peer().Pause());
        engine::Services::ClearRecord();
        const std::int32_t next = Manager()->NextTileNum();
        const std::int32_t allowed = Peer().WrongClicksAllowed();
        const std::size_t taps = Peer().elapsedTimeList()->size();
        Tile* right = ReachableTile(true);
        Tile* wrong = ReachableTile(false);
        ASSERT_TRUE(right || wrong) << "no tile is on screen: the window is not open";
        if (right) TapAt(right->Owner()->Find("Box"));
        if (wrong) TapAt(wrong->Owner()->Find("Box"));
        EXPECT_EQ(Manager()->NextTileNum(), next);
        EXPECT_EQ(Peer().WrongClicksAllowed(), allowed);
        EXPECT_EQ(Peer().elapsedTimeList()->size(), taps);
        EXPECT_EQ(SoundsNamed("RightClickSFX") + SoundsNamed("WrongClickSFX"), 0);
        EXPECT_TRUE(engine::Services::Record().Vibrations.empty());
        EXPECT_EQ(TextOf("WrongClicksText"), std::to_string(allowed));
    }
};

TEST_F(HaltedTaps, DuringTheCountdownFoldThePauseShrinkAndTheContinueGrowBack) {
    Open(GameType::Normal);
    engine::SceneObject* countdown = Object("CountDownPanel");
    for (int i = 0; i < 600 && countdown->Scale.x > 0.6f; ++i) Frames(1);
    ASSERT_GT(countdown->Scale.x, 0.0f) << "the fold is under way";
    ExpectTapsIgnored("countdown fold");
    Play();
    TapInOrder(1);

    Tap("PauseButtonObject");
    ASSERT_GT(Object("HideNumberPanel")->Scale.x, 0.3f) << "the board is still shrinking";
    ExpectTapsIgnored("pause shrink");

    Seconds(0.6f);
    Tap("ContinueButton");
    Seconds(0.75f); // the board grows back during 0.5-1.0 s
    ASSERT_GT(Object("HideNumberPanel")->Scale.x, 0.3f);
    ExpectTapsIgnored("continue grow-back");

    Seconds(0.5f);
    ASSERT_FALSE(Peer().Pause());
    TapInOrder(1);
    EXPECT_EQ(Manager()->NextTileNum(), 3) << "play judges taps again";
}

} // namespace quorrel
