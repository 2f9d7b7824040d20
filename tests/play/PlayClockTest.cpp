// The play scene's time line: the opening countdown, the stopwatch, Timed's minute, Infinite's
// per-tap countdown and its shrinking interval, and the clock texts.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tween.h"
#include "game/NumberFormat.h"
#include "play/PlayFixture.h"

namespace quorrel {

namespace {

constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color White{1, 1, 1, 1};

class PlayClock : public PlayFixture {
protected:
    static engine::Color ClockColor() { return Object("TimeText")->GetComponent<engine::Label>()->Tint; }
    static void RunUntilOver(float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / Step) && Modes::Staus != GameStaus::GameOver; ++i) Frames(1);
        ASSERT_EQ(Modes::Staus, GameStaus::GameOver);
    }
};

TEST_F(PlayClock, TheCountdownReadsThreeTwoOneStartAndThenTheClockRuns) {
    Open(GameType::Normal);
    EXPECT_EQ(Modes::Staus, GameStaus::Playing);
    EXPECT_EQ(TextOf("TimeText"), "0.00");
    EXPECT_TRUE(Peer().Pause());

    std::vector<std::string> shown{TextOf("CountdownLine")};
    int frames = 1;
    while (!Peer().TimerRunning() && frames < 600) {
        Frames(1);
        ++frames;
        if (TextOf("CountdownLine") != shown.back()) shown.push_back(TextOf("CountdownLine"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "START"}));
    EXPECT_EQ(TextOf("CountDownPanel"), "START") << "the countdown's own label is cut to its first line";
    // About a second per step, a second on START and the quarter second the panel takes to shrink.
    EXPECT_NEAR(frames * Step, 3 * 1.0f + 1.0f + 0.25f, 0.15f);
    EXPECT_FALSE(Peer().Pause());
    EXPECT_EQ(Object("CountDownPanel")->Scale.x, 0.0f);

    Seconds(1.0f);
    EXPECT_NEAR(Peer().elapsedTime(), 1.0f, 0.05f);
    EXPECT_EQ(TextOf("TimeText"), NumberFormat::TwoDecimals(Peer().elapsedTime()));
}

TEST_F(PlayClock, TimedRunsOutAfterSixtySecondsShowingZero) {
    Open(GameType::Timed);
    EXPECT_EQ(TextOf("TimeText"), "60.00");
    Play();
    TapInOrder(5);
    Seconds(57.0f);
    EXPECT_EQ(ClockColor(), White);
    Seconds(1.5f);
    EXPECT_EQ(ClockColor(), Red) << "red below 2 s";
    RunUntilOver(3.0f);
    EXPECT_EQ(TextOf("TimeText"), "0.00");
    EXPECT_TRUE(MyUtility::EndedProperly);
    EXPECT_NEAR(Peer().elapsedTime(), 60.0f, 0.05f);
    for (int i = 0; i < 600 && engine::World::Get().ActiveSceneIndex() == 3; ++i) Frames(1);
    EXPECT_EQ(MyUtility::TileReached, 5);
    EXPECT_NEAR(MyUtility::ElapsedTime, 60.0f, 0.05f);
    EXPECT_EQ(engine::Preferences::GetInt("Timed", 0), 5);
}

TEST_F(PlayClock, InfiniteWithoutATapEndsTenSecondsAfterTheCountdown) {
    Open(GameType::Infinite);
    EXPECT_EQ(TextOf("TimeText"), "<u>10.00</u>\n10.00");
    Play();
    Seconds(9.9f);
    EXPECT_EQ(Modes::Staus, GameStaus::Playing);
    RunUntilOver(0.3f);
    EXPECT_EQ(TextOf("TimeText"), "<u>0.00</u>\n10.00");
    EXPECT_TRUE(MyUtility::EndedProperly);
}

TEST_F(PlayClock, InfiniteGrantsATenthLessAfterEveryTenthRightTap) {
    OpenAndPlay(GameType::Infinite);
    // Each tap takes one frame, which the clock has already counted down when it is read.
    TapInOrder(9);
    EXPECT_FLOAT_EQ(Peer().Interval(), 10.0f);
    TapInOrder(1); // the 10th: this tap still gets 10 s, the next ones 9 s
    EXPECT_EQ(TextOf("TimeText"), "<u>9.98</u>\n9.00");
    EXPECT_NEAR(Peer().CountDownTime(), 10.0f - Step, 1e-4);
    TapInOrder(1); // the 11th
    EXPECT_EQ(TextOf("TimeText"), "<u>8.98</u>\n9.00");
    TapInOrder(9); // the 20th
    EXPECT_NEAR(Peer().CountDownTime(), 9.0f - Step, 1e-4);
    EXPECT_FLOAT_EQ(Peer().Interval(), 10.0f * 0.9f * 0.9f);
    EXPECT_EQ(TextOf("TimeText"), "<u>8.98</u>\n8.10");
    EXPECT_EQ(Peer().IntervalCount(), 10);

    // Red in the last two seconds of a tap, white again at the next right tap.
    Seconds(7.5f);
    EXPECT_EQ(ClockColor(), Red);
    TapInOrder(1);
    EXPECT_EQ(ClockColor(), White);
    EXPECT_EQ(Modes::Staus, GameStaus::Playing);
}

// A frame source that stalls, as a slow phone or a busy moment does: each frame comes half a
// second after the last, and the window caps its game step at a tenth of that.
void StalledFrames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Step(engine::FrameTime{0.1f, 0.5}, nullptr, false);
}

TEST_F(PlayClock, StalledFramesCountInFullOnEveryClock) {
    // The stopwatch: ten stalled frames are five seconds of play, not one.
    OpenAndPlay(GameType::Normal);
    StalledFrames(10);
    EXPECT_NEAR(Peer().elapsedTime(), 5.0f, 0.02f);
    EXPECT_EQ(TextOf("TimeText"), NumberFormat::TwoDecimals(Peer().elapsedTime()));
    // Paused, stalls or not, the stopwatch stands still.
    Tap("PauseButtonObject");
    const double paused = Peer().TimerElapsed();
    StalledFrames(10);
    EXPECT_DOUBLE_EQ(Peer().TimerElapsed(), paused);

    // Timed's minute is a real minute: 120 frames of half a second, and the game is over.
    OpenAndPlay(GameType::Timed);
    StalledFrames(119);
    EXPECT_EQ(Modes::Staus, GameStaus::Playing);
    EXPECT_NEAR(Peer().CountDownTime(), 0.5f, 0.02f);
    StalledFrames(2);
    EXPECT_EQ(Modes::Staus, GameStaus::GameOver);
    EXPECT_NEAR(Peer().elapsedTime(), 60.0f, 0.6f) << "never more than the minute it gives";

    // Infinite's ten seconds for a tap are ten real seconds.
    OpenAndPlay(GameType::Infinite);
    StalledFrames(19);
    EXPECT_EQ(Modes::Staus, GameStaus::Playing);
    StalledFrames(2);
    EXPECT_EQ(Modes::Staus, GameStaus::GameOver);
}

TEST_F(PlayClock, TheClockPulsesWhileHaltedOnlyOnceArmed) {
    Open(GameType::Normal);
    engine::SceneObject* clock = Object("TimeText");
    Frames(30);
    EXPECT_EQ(engine::Tweens::CountOn(clock), 0u) << "a new play scene starts disarmed";
    Play();
    Tap("PauseButtonObject");
    EXPECT_EQ(engine::Tweens::CountOn(clock), 1u);
    EXPECT_FALSE(Peer().animateTimerText());
    Seconds(2.1f);
    EXPECT_EQ(engine::Tweens::CountOn(clock), 1u) << "the next pulse follows the last";

    // Once paused in this game, the clock pulses through the end animation too.
    Tap("ContinueButton");
    Seconds(2.5f);
    EXPECT_EQ(engine::Tweens::CountOn(clock), 0u);
    for (int i = 0; i < 4; ++i) TapWrong();
    EXPECT_EQ(engine::Tweens::CountOn(clock), 1u);

    // A game never paused ends without a pulse.
    OpenAndPlay(GameType::Normal);
    for (int i = 0; i < 4; ++i) TapWrong();
    Seconds(0.5f);
    EXPECT_EQ(engine::Tweens::CountOn(Object("TimeText")), 0u);
}

} // namespace

} // namespace quorrel
