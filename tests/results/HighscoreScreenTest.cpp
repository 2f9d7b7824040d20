// The highscores screen: the six records as stored (and "No Score" where there is none), the
// guard that holds from a Back or Menu press until the shrink-out is over, and the back key.
#include <gtest/gtest.h>

#include <limits>

#include "results/HighscoreManager.h"
#include "results/ResultsFixture.h"

namespace quorrel {

namespace {

using engine::Preferences;

// Opens the highscores scene and reads its labels, or presses its buttons and checks which scene
// follows. The label tests put their records into the preferences before opening scene 5. The
// button tests let time pass between presses and tell by sound and scene number which press was
// taken: Back plays WrongClickSFX and leads to scene 2, Menu plays RightClickSFX and leads to
// scene 1.
class HighscoreScreen : public ResultsFixture {};

TEST_F(HighscoreScreen, AFreshInstallShowsNoScoreEverywhere) {
    Open(5);
    for (const char* game : {"Normal", "Reverse", "Timed", "Infinite", "Roman", "Mirror"})
        EXPECT_EQ(TextOf(game), "No Score") << game;
}

TEST_F(HighscoreScreen, EachLabelShowsItsGamesStoredRecord) {
    Preferences::SetFloat("Normal", 12.5f);
    // This screen rounds to three decimals, so 61.23456 shows as 61.235 and 9.0004 as 9.000.
    Preferences::SetFloat("Reverse", 61.23456f);
    Preferences::SetFloat("Roman", 0.0f);
    Preferences::SetFloat("Mirror", 9.0004f);
    Preferences::SetInt("Timed", 37);
    Preferences::SetInt("Infinite", 0);
    Open(5);
    EXPECT_EQ(TextOf("Normal"), "12.500 s");
    EXPECT_EQ(TextOf("Reverse"), "61.235 s");
    EXPECT_EQ(TextOf("Roman"), "No Score");
    EXPECT_EQ(TextOf("Mirror"), "9.000 s");
    EXPECT_EQ(TextOf("Timed"), "Tile 37");
    EXPECT_EQ(TextOf("Infinite"), "No Score");
}

TEST_F(HighscoreScreen, StoredValuesNoGameCouldBeatShowNoScore) {
    Preferences::SetFloat("Normal", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("Reverse", -std::numeric_limits<float>::infinity());
    Preferences::SetFloat("Roman", -2.0f);
    // This is the value of RecordMembers::NoTimeRecord; found as a stored entry it must read as no
    // record, not as a number of 39 digits.
    Preferences::SetFloat("Mirror", 3.4028235e38f);
    Preferences::SetInt("Timed", -5);
    Open(5);
    for (const char* game : {"Normal", "Reverse", "Roman", "Mirror", "Timed"})
        EXPECT_EQ(TextOf(game), "No Score") << game;
}

TEST_F(HighscoreScreen, ConversionsOfTheTwoKindsOfRecord) {
    EXPECT_EQ(HighscoreManager::ConvertToSecondsString(0.0f), "No Score");
    EXPECT_EQ(HighscoreManager::ConvertToSecondsString(12.5f), "12.500 s");
    EXPECT_EQ(HighscoreManager::ConvertNumberToString(0), "No Score");
    EXPECT_EQ(HighscoreManager::ConvertNumberToString(37), "Tile 37");
    // Only 0 becomes "No Score" here. A negative number passes straight through, so a stored -5
    // has to be turned away before the conversion.
    EXPECT_EQ(HighscoreManager::ConvertNumberToString(-3), "Tile -3");
}

TEST_F(HighscoreScreen, ContentGrowsInFromNothing) {
    Open(5);
    EXPECT_LT(Object("SafeAreaPanel")->Scale.x, 0.2f);
    EXPECT_LT(Object("Normal")->Scale.x, 0.2f);
    // By 0.6 seconds the scales are exactly 1, which is why the button tests below wait as long
    // before their first tap.
    Seconds(0.6f);
    for (const char* name : {"SafeAreaPanel", "Normal", "BackButton", "ShareButton"})
        EXPECT_EQ(Object(name)->Scale, (engine::Vec3{1, 1, 1})) << name;
}

TEST_F(HighscoreScreen, BackThenMenuSoonAfterLeadsToTheModeMenuOnly) {
    Open(5);
    Seconds(0.6f);
    Tap("BackButton");
    // Still inside the shrink-out, so the scene has not changed and the two taps reach a screen
    // that is already leaving.
    Seconds(0.3f);
    Tap("MenuButton");
    Tap("ShareButton");
    EXPECT_EQ(SoundsNamed("WrongClickSFX"), 1);
    EXPECT_EQ(SoundsNamed("RightClickSFX"), 0) << "Menu and Share are ignored while Back is under way";
    EXPECT_TRUE(capture.Paths.empty());
    Seconds(0.6f);
    EXPECT_EQ(Scene(), 2);
}

TEST_F(HighscoreScreen, MenuLeadsToTheGameSelectionAndTheBackKeyDuringItsShrinkOutDoesNothing) {
    // The back key acts only on Android; on another platform it would be ignored anyway and the
    // test would show nothing about the guard.
    engine::App::SetPlatform(engine::PlatformKind::Android);
    Open(5);
    Seconds(0.6f);
    Tap("MenuButton");
    EXPECT_EQ(SoundsNamed("RightClickSFX"), 1);
    engine::Input::QueueBackKey();
    Frames(1);
    EXPECT_EQ(SoundsNamed("WrongClickSFX"), 0);
    Seconds(0.8f);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(HighscoreScreen, TheBackKeyActsAsBackOnAndroidOnly) {
    Open(5);
    Seconds(0.6f);
    // Pressed before the platform is switched, so it must leave the screen open for the second
    // press below.
    engine::Input::QueueBackKey();
    Seconds(1.0f);
    EXPECT_EQ(Scene(), 5);
    EXPECT_EQ(SoundsNamed("WrongClickSFX"), 0);

    engine::App::SetPlatform(engine::PlatformKind::Android);
    engine::Input::QueueBackKey();
    Seconds(1.0f);
    EXPECT_EQ(Scene(), 2);
}

} // namespace

} // namespace quorrel
