// The progress screen as a player meets it: the chosen game's tab, a game never played, the tabs,
// clearing after a confirmation (the back key closes it first), Back to the highscores, and on
// every phone shape buttons of 48 dp, text at 4.5:1 and everything inside the safe area.
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "history/GameHistory.h"
#include "history/HistoryFixture.h"
#include "menus/ContrastText.h"
#include "progress/ProgressChart.h"
#include "progress/ProgressManager.h"
#include "results/ResultsFixture.h"
#include "scenes/SceneKit.h"
#include "support/ScreenChecks.h"

namespace quorrel {

namespace {

using namespace engine;

class ProgressScene : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        GameHistory::Open((folder / "data").string(), GameHistory::Writer::Thread);
        Modes::Mode = GameType::Normal;
    }
    static void Played(GameType game, std::vector<double> scores) {
        for (double s : scores) GameHistory::Record(HistoryFixture::Game(game, s));
    }
    static std::string Text(const std::string& name) { return TextOf(name); }

    // Checks the scene's canvas (the confirmation panel's dimmer covers the whole screen).
    static void CheckScreen(const std::string& where, int atLeast) {
        SCOPED_TRACE(where);
        const int texts = screen_checks::Check([](const SceneObject* o) { return o->Path().rfind("Canvas/", 0) == 0; },
                                               [](const SceneObject* o) { return o->Name == "ConfirmPanel"; });
        EXPECT_GE(texts, atLeast) << "texts checked";
    }
};

TEST_F(ProgressScene, OpensOnTheChosenGameAndATabShowsAnotherOrTheEmptyState) {
    Played(GameType::Normal, {16, 14, 15});
    Modes::Mode = GameType::Timed; // the tab of the game last chosen
    Played(GameType::Timed, {30});
    Open(6);
    Seconds(1);
    EXPECT_EQ(World::Get().FindComponent<ProgressManager>()->Shown(), GameType::Timed);
    EXPECT_EQ(Text("PlayedText"), "1 game played, 1 counted");
    Tap("NormalTab");
    EXPECT_EQ(Text("PlayedText"), "3 games played, 3 completed");
    EXPECT_EQ(Text("BestText"), "14.000 s");
    EXPECT_EQ(Text("ComparisonText"), "Last game: 1.00 s slower than your game before");
    EXPECT_EQ(Text("ChartCaption"), "LAST 3 RESULTS");
    EXPECT_TRUE(Shown("Figures"));
    Tap("RomanTab");
    EXPECT_FALSE(Shown("Figures"));
    EXPECT_TRUE(Shown("EmptyState"));
    EXPECT_NE(Text("EmptyText").find("ROMAN L"), std::string::npos);
}

TEST_F(ProgressScene, ClearingAsksFirstTheBackKeyClosesTheQuestionAndBackLeavesForTheHighscores) {
    App::SetPlatform(PlatformKind::Android);
    Played(GameType::Normal, {16});
    Open(6);
    Seconds(1);
    Tap("ClearButton");
    Seconds(0.5f);
    EXPECT_TRUE(Shown("ConfirmPanel"));
    Tap("BackButton"); // under the question: the scrim takes the tap
    EXPECT_EQ(Scene(), 6);
    Input::QueueBackKey();
    Frames(1);
    EXPECT_FALSE(Shown("ConfirmPanel"));
    EXPECT_EQ(GameHistory::All().size(), 1u); // the back key kept the history
    Tap("ClearButton");
    Seconds(0.5f);
    Tap("ConfirmClear");
    EXPECT_TRUE(GameHistory::All().empty());
    EXPECT_TRUE(Shown("EmptyState"));
    Input::QueueBackKey();
    Frames(1);
    Seconds(1);
    EXPECT_EQ(Scene(), 5);
}

TEST_F(ProgressScene, TheHighscoresScreensProgressButtonOpensIt) {
    Open(5);
    Seconds(1);
    Tap("ProgressButton");
    Seconds(1);
    EXPECT_EQ(Scene(), 6);
}

TEST_F(ProgressScene, EveryPhoneShapeShowsItReadablyAndTappably) {
    std::vector<double> scores;
    for (int i = 0; i < 120; ++i) scores.push_back(30 - i * 0.1);
    Played(GameType::Normal, scores);
    GameHistory::Record(HistoryFixture::Game(GameType::Normal, 99, false));
    for (const auto& device : Screen::Devices()) {
        Screen::Use(device.Name);
        Open(6);
        Seconds(1);
        CheckScreen(device.Name + ", a played game", 22);
        Tap("MirrorTab");
        CheckScreen(device.Name + ", the empty state", 10);
        Tap("ClearButton");
        Seconds(0.5f);
        CheckScreen(device.Name + ", the question", 14);
        World::Get().Clear();
    }
}

} // namespace

namespace {

// The chart as a player reads it: the record's marker inside the chart under its legend, a bar
// of the width a bar has however few the games, and the question's dimming over the whole screen.
TEST_F(ProgressScene, TheMarkerStaysUnderTheLegendOneGameIsOneBarAndTheQuestionDimsTheWholeScreen) {
    Played(GameType::Timed, {30, 34, 36});
    Played(GameType::Normal, {16});
    for (const char* device : {"phone-small", "phone-wide-notch"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(Screen::Use(device));
        Modes::Mode = GameType::Timed;
        Open(6);
        Seconds(1);
        const Rect plot = World::Get().FindByName("Plot")->ScreenRect();
        const Rect mark = World::Get().FindByName("RecordMark")->ScreenRect();
        EXPECT_LE(mark.y + mark.h, plot.y + plot.h + 0.5f) << "the marker of the tallest bar stays in the chart";
        const Rect legend = World::Get().FindByName("ChartLegend")->ScreenRect();
        EXPECT_LE(mark.y + mark.h, legend.y + 0.5f);

        Tap("NormalTab");
        const Rect bar = World::Get().FindByName("Bar1")->ScreenRect();
        EXPECT_LE(bar.w, plot.w / ProgressChart::MinSlots + 0.5f) << "one game is one bar";

        Tap("ClearButton");
        Seconds(0.5f);
        const Rect dim = World::Get().FindByName("ConfirmPanel")->ScreenRect();
        EXPECT_LE(dim.x, 0.5f);
        EXPECT_LE(dim.y, 0.5f);
        EXPECT_GE(dim.x + dim.w, Screen::Width() - 0.5f);
        EXPECT_GE(dim.y + dim.h, Screen::Height() - 0.5f);
        CheckScreen("the question", 5);
    }
}

} // namespace

} // namespace quorrel
