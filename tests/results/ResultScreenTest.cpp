// The result screen: which panels it shows with which texts for each kind of game and ending,
// the tap statistics, the title (mirrored for Mirror, also after the grow-in), the new-record
// burst and cue, the play-again rule, the buttons and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/ParticleBurst.h"
#include "results/ResultsFixture.h"
#include "results/ScoreManager.h"

namespace quorrel {

namespace {

using engine::Label;
using engine::SceneObject;

// Sets the static state a finished game would leave, opens scene 4 and reads panels, texts, sounds
// and scales back by object name. A parameterised test walks the table of games and endings; the
// tests after it cover statistics, animation timing, the buttons and the back key, and the last
// group calls the label pairing on objects built by hand. State has to be in place before Open,
// because the controller fills the screen in the first frame. A test that opens the screen
// repeatedly calls Relaunch before each round, so no round sees the stores of the one before.
struct Panel {
    bool Shown;
    std::string Caption;
    std::string Value;
};
// ExpectPanel returns before it compares texts when Shown is false, so these empty strings are
// never compared with anything.
const Panel Hidden{false, "", ""};

// One ending and the screen it must give. The four panels belong to the object name prefixes
// WrongClick, TimeScore, TileScore and BestScore, in that order.
struct Row {
    const char* Name;
    GameType Game;
    bool EndedProperly;
    // Set directly, not worked out from the figures. TimeGameCompletedNewRecord plays 23.4567 s
    // against a stored 20.5 s and still expects 23.457 s as the high score, so the flag decides
    // and the value comes from the game just played.
    bool NewHighscore;
    int WrongClicks;
    int TileReached;
    Panel Wrong, Time, Tile, Best;
    // Stands for the cue and the particles together; the test checks both against it.
    bool Burst;
};
// How a row reads in a test's listing: ctest otherwise shows the parameter's raw bytes.
void PrintTo(const Row& r, std::ostream* out) { *out << r.Name; }

// The same last game for every row: 23.4567 s of play, a stored best time of 20.5 s and a
// stored best tile of 40; only what the row names differs.
const Row Rows[] = {
    {"TimeGameCompletedNoRecord", GameType::Normal, true, false, 2, 50,
     {true, "WRONG CLICKS", "2"}, {true, "SCORE", "23.457 s"}, Hidden, {true, "HIGH SCORE", "20.500 s"}, false},
    {"TimeGameCompletedNoRecordNoWrongTaps", GameType::Mirror, true, false, 0, 50,
     Hidden, {true, "SCORE", "23.457 s"}, Hidden, {true, "HIGH SCORE", "20.500 s"}, false},
    {"TimeGameCompletedNewRecord", GameType::Reverse, true, true, 1, 1,
     {true, "WRONG CLICKS", "1"}, Hidden, Hidden, {true, "HIGH SCORE", "23.457 s"}, true},
    {"TimeGameWrongTapsUsedUp", GameType::Roman, false, false, 4, 17,
     {true, "WRONG CLICKS", "4"}, {true, "SCORE", "23.457 s"}, {true, "TILE REACHED", "TILE\n17"}, Hidden, false},
    {"TimedClockRanOutNoRecord", GameType::Timed, true, false, 1, 37,
     {true, "WRONG CLICKS", "1"}, Hidden, {true, "SCORE", "TILE\n37"}, {true, "HIGH SCORE", "TILE\n40"}, false},
    {"TimedClockRanOutNewRecord", GameType::Timed, true, true, 0, 44,
     Hidden, Hidden, Hidden, {true, "HIGH SCORE", "TILE\n44"}, true},
    {"TimedWrongTapsUsedUp", GameType::Timed, false, false, 4, 12,
     {true, "WRONG CLICKS", "4"}, {true, "PLAY TIME", "23.457 s"}, {true, "SCORE", "TILE\n12"}, Hidden, false},
    {"InfiniteNoRecord", GameType::Infinite, true, false, 1, 33,
     Hidden, {true, "PLAY TIME", "23.457 s"}, {true, "SCORE", "TILE\n33"}, {true, "HIGH SCORE", "TILE\n40"}, false},
    {"InfiniteNewRecord", GameType::Infinite, true, true, 0, 41,
     Hidden, {true, "PLAY TIME", "23.457 s"}, Hidden, {true, "HIGH SCORE", "TILE\n41"}, true},
};

class ResultTable : public ResultsFixture, public ::testing::WithParamInterface<Row> {
protected:
    // Caption and value must agree on being shown. Shown is also false for an object that does not
    // exist, so a hidden panel may be inactive or absent.
    static void ExpectPanel(const std::string& tag, const Panel& want) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Shown(tag + "Caption"), want.Shown);
        EXPECT_EQ(Shown(tag + "Value1"), want.Shown);
        if (!want.Shown) return;
        EXPECT_EQ(TextOf(tag + "Caption"), want.Caption);
        EXPECT_EQ(TextOf(tag + "Value1"), want.Value);
    }
};

TEST_P(ResultTable, ShowsThePanelsOfItsGameAndEnding) {
    const Row& row = GetParam();
    Modes::Mode = row.Game;
    MyUtility::EndedProperly = row.EndedProperly;
    MyUtility::NewHighscore = row.NewHighscore;
    MyUtility::WrongClicks = row.WrongClicks;
    MyUtility::TileReached = row.TileReached;
    // Four decimals on purpose: the screen has to round to three, 23.4567 to "23.457 s".
    MyUtility::ElapsedTime = 23.4567f;
    // Both stored bests are filled for every row, so a game that read the wrong one would show it:
    // Normal expects "20.500 s", Timed "TILE\n40".
    MyUtility::TimeHighscore = 20.5f;
    MyUtility::TileHighscore = 40;
    MyUtility::elapsedTimeList = std::make_shared<std::vector<float>>(std::vector<float>{0.5f, 0.75f});

    Open(4);

    ExpectPanel("WrongClick", row.Wrong);
    ExpectPanel("TimeScore", row.Time);
    ExpectPanel("TileScore", row.Tile);
    ExpectPanel("BestScore", row.Best);
    // An exact count, so a cue played twice for one record fails as well.
    EXPECT_EQ(SoundsNamed("ParticlesSFX"), row.Burst ? 1 : 0);
    EXPECT_EQ(engine::World::Get().FindComponent<engine::ParticleBurst>() != nullptr, row.Burst);
    // Checks only how the title is put together, since the game's part comes from the same
    // function the game uses. The last test in this file spells one title out.
    EXPECT_EQ(TextOf("ModeTitle"), Modes::GameTitle() + " RESULT");
}

// The row's name becomes part of the test's name, so names in the table must be unique and hold
// only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Rows, ResultTable, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.Name); });

class ResultScreen : public ResultsFixture {};

TEST_F(ResultScreen, StatisticsOfTheTimesBetweenCorrectTaps) {
    struct Case {
        // Empty optional and empty vector are different inputs: the first becomes a null list
        // pointer, the second a list without entries. Both must read "0 s".
        std::optional<std::vector<float>> Times;
        const char *Shortest, *Average, *Longest;
    };
    // The third case is the second in another order, so the shortest and longest must be found by
    // value and not by position. In the fourth, (0.25 + 61.23456) / 2 = 30.74228, shown as "30.742
    // s".
    const Case cases[] = {
        {std::vector<float>{1.5f}, "1.500 s", "1.500 s", "1.500 s"},
        {std::vector<float>{1.0f, 2.0f, 3.0f}, "1.000 s", "2.000 s", "3.000 s"},
        {std::vector<float>{3.0f, 1.0f, 2.0f}, "1.000 s", "2.000 s", "3.000 s"},
        {std::vector<float>{0.25f, 61.23456f}, "0.250 s", "30.742 s", "61.235 s"},
        {std::vector<float>{}, "0 s", "0 s", "0 s"},
        {std::nullopt, "0 s", "0 s", "0 s"}, // no game has ended yet
    };
    for (const Case& c : cases) {
        Relaunch();
        // Assigned after Relaunch, which puts the stores back to those of a fresh run and would
        // drop a list set earlier.
        MyUtility::elapsedTimeList =
            c.Times ? std::make_shared<std::vector<float>>(*c.Times) : std::shared_ptr<std::vector<float>>();
        Open(4);
        SCOPED_TRACE(c.Shortest);
        EXPECT_EQ(TextOf("LRT"), c.Shortest);
        EXPECT_EQ(TextOf("ART"), c.Average);
        EXPECT_EQ(TextOf("HRT"), c.Longest);
    }
}

// Only an exact zero takes the short form "0 s". 0.0004 also rounds to zero but keeps its
// decimals, so the zero check must come before the rounding.
TEST_F(ResultScreen, ConvertToSecondsString) {
    EXPECT_EQ(ScoreManager::ConvertToSecondsString(0.0f), "0 s");
    EXPECT_EQ(ScoreManager::ConvertToSecondsString(1.5f), "1.500 s");
    EXPECT_EQ(ScoreManager::ConvertToSecondsString(61.23456f), "61.235 s");
    EXPECT_EQ(ScoreManager::ConvertToSecondsString(0.0004f), "0.000 s");
}

// Nothing but the mode is set, so the figures are those of a fresh run. The high score panel must
// still appear, with tile 0, and without the cue because no new record is flagged.
TEST_F(ResultScreen, TimedRunOutWithNoTilesAndNoRecordShowsARecordOfTileZero) {
    Modes::Mode = GameType::Timed;
    Open(4);
    EXPECT_TRUE(Shown("BestScoreCaption"));
    EXPECT_EQ(TextOf("BestScoreCaption"), "HIGH SCORE");
    EXPECT_EQ(TextOf("BestScoreValue1"), "TILE\n0");
    EXPECT_EQ(SoundsNamed("ParticlesSFX"), 0);
}

TEST_F(ResultScreen, EveryElementGrowsBackToItsOwnScaleAndOnlyMirrorsTitleStaysMirrored) {
    for (GameType game : {GameType::Mirror, GameType::Normal, GameType::Roman}) {
        Relaunch();
        Modes::Mode = game;
        // Three times give three bars, so "Bar2" exists for the checks below.
        MyUtility::elapsedTimeList = std::make_shared<std::vector<float>>(std::vector<float>{0.8f, 2.4f, 0.9f});
        Open(4);
        SceneObject* title = Object("ModeTitle");
        ASSERT_NE(title, nullptr);
        // The absolute value matters for Mirror, whose title grows towards -1: a plain comparison
        // would accept any negative scale, even a fully grown one.
        EXPECT_LT(std::abs(title->Scale.x), 0.2f) << "the grow-in starts from nothing";
        EXPECT_LT(Object("Bar2")->Scale.x, 0.2f) << "the chart grows in with the rest";
        Seconds(0.6f);
        // The mirrored title also ends with a z of 0 where the others have 1. The whole vector is
        // compared, so that is pinned too.
        const engine::Vec3 mirrored{-1, 1, 0}, plain{1, 1, 1};
        EXPECT_EQ(title->Scale, game == GameType::Mirror ? mirrored : plain) << GameTypeName(game);
        for (const char* name : {"SafeAreaPanel", "LRT", "Bar2", "TimeScoreValue1", "ShareButton", "HomeButton"})
            EXPECT_EQ(Object(name)->Scale, plain) << name;
    }
}

// The two waits straddle the limit: 4.9 s after opening the burst is still there, at 5.1 s it is
// gone.
TEST_F(ResultScreen, NewRecordBurstAppearsAboveTheCentreAndIsGoneAfterFiveSeconds) {
    Modes::Mode = GameType::Normal;
    MyUtility::NewHighscore = true;
    MyUtility::ElapsedTime = 30;
    Open(4);
    auto* burst = engine::World::Get().FindComponent<engine::ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Owner()->WorldPosition(), ScoreManager::BurstPosition());
    Seconds(4.9f);
    // Looked up afresh each time instead of through the earlier pointer, which must not be used
    // once the burst has been removed.
    EXPECT_NE(engine::World::Get().FindComponent<engine::ParticleBurst>(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(engine::World::Get().FindComponent<engine::ParticleBurst>(), nullptr);
}

// Covers a gated game without a try, a gated game with one, and an ungated game with none. Only
// the first hides the button.
TEST_F(ResultScreen, PlayAgainIsHiddenOnlyWhenTheGatedGameHasNoTryLeft) {
    struct Case {
        GameType Game;
        int Tries;
        bool Shown;
    };
    for (Case c : {Case{GameType::Infinite, 0, false}, Case{GameType::Roman, 1, true},
                   Case{GameType::Normal, 0, true}}) {
        Relaunch();
        Modes::Mode = c.Game;
        // The three counters move together, so a case needs one number whatever its game. Launch
        // has set them to 1, which is why this comes after Relaunch.
        MyUtility::InfiniteFreeGames = MyUtility::RomanFreeGames = MyUtility::MirrorFreeGames = c.Tries;
        Open(4);
        EXPECT_EQ(Shown("PlayAgainButton"), c.Shown) << GameTypeName(c.Game);
        EXPECT_TRUE(Shown("ShareButton"));
    }
}

// The scene may change only once the shrink-out is over: 0.5 s after the tap scene 4 is still
// active and visibly smaller, and 0.3 s later the target has taken its place.
TEST_F(ResultScreen, EachNavigationButtonLeadsToItsSceneAfterTheShrinkOut) {
    const std::pair<const char*, int> buttons[] = {
        {"HomeButton", 0}, {"SelectButton", 1}, {"ModeMenuButton", 2}, {"PlayAgainButton", 3}};
    for (auto [name, scene] : buttons) {
        Relaunch();
        Modes::Mode = GameType::Normal;
        Open(4);
        Seconds(0.6f);
        Tap(name);
        EXPECT_EQ(SoundsNamed("RightClickSFX"), 1) << name;
        // Already set in the frame that handles the tap, before any scene change, and for all four
        // buttons.
        EXPECT_TRUE(MyUtility::MoveLeftToRightModeMenuUI);
        Seconds(0.5f);
        EXPECT_EQ(Scene(), 4) << name;
        EXPECT_LT(Object("SafeAreaPanel")->Scale.x, 0.9f) << "shrinking";
        Seconds(0.3f);
        EXPECT_EQ(Scene(), scene) << name;
    }
}

TEST_F(ResultScreen, ASecondPressDuringTheShrinkOutIsHandledAgainAndTheFirstChangeWins) {
    Modes::Mode = GameType::Normal;
    Open(4);
    Seconds(0.6f);
    Tap("SelectButton");
    Seconds(0.3f);
    Tap("HomeButton");
    EXPECT_EQ(SoundsNamed("RightClickSFX"), 2);
    Seconds(0.6f);
    EXPECT_EQ(Scene(), 1);
}

// The platform is switched while the scene stays open, so it must be looked up when the key
// arrives and not once when the screen is built.
TEST_F(ResultScreen, TheBackKeyLeadsToTheModeMenuOnAndroidOnly) {
    Modes::Mode = GameType::Normal;
    Open(4);
    Seconds(0.6f);
    engine::Input::QueueBackKey();
    // Longer than the shrink-out takes, so a change that had wrongly started would be seen by now.
    Seconds(1.0f);
    EXPECT_EQ(Scene(), 4) << "ignored on the desktop";

    engine::App::SetPlatform(engine::PlatformKind::Android);
    engine::Input::QueueBackKey();
    Seconds(1.0f);
    EXPECT_EQ(Scene(), 2);
}

// GetTextObjects on hand-made panels: the pairing must not depend on the order of the two
// objects, and a panel without exactly two labels gives nothing.
class PanelPairing : public EngineFixture {
protected:
    // Creates the shared root on first use; later calls in the same test add to it.
    SceneObject* Holder() {
        if (!root) root = engine::World::Get().CreateRoot("Root");
        return root;
    }
    // With onChild the label sits on a child called "Text", but its text is still the outer
    // object's name, so a test can tell which object a label came from. The outer object is
    // returned in both cases.
    SceneObject* WithLabel(const std::string& name, bool onChild = false) {
        SceneObject* o = Holder()->AddChild(name);
        (onChild ? o->AddChild("Text") : o)->AddComponent<Label>()->Text = name;
        return o;
    }
    SceneObject* root = nullptr;
};

// The value's label is on a child and the caption's on the object itself, so the pairing has to
// search below the objects it is given as well as put the caption first.
TEST_F(PanelPairing, CaptionFirstWhicheverObjectComesFirst) {
    SceneObject* caption = WithLabel("BestScoreCaption");
    SceneObject* value = WithLabel("BestScoreValue1", true);
    for (const auto& order : {std::vector<SceneObject*>{caption, value}, std::vector<SceneObject*>{value, caption}}) {
        auto labels = ScoreManager::GetTextObjects(order);
        ASSERT_TRUE(labels.has_value());
        ASSERT_EQ(labels->size(), 2u);
        EXPECT_EQ((*labels)[0]->Text, "BestScoreCaption");
        EXPECT_EQ((*labels)[1]->Text, "BestScoreValue1");
    }
}

// Labels are counted, not objects: caption and bare are two objects with one label between them,
// and give nothing. Three labels are refused too, not cut down to two.
TEST_F(PanelPairing, NothingUnlessExactlyTwoLabels) {
    SceneObject* caption = WithLabel("Caption");
    SceneObject* value = WithLabel("Value1");
    SceneObject* bare = Holder()->AddChild("Bare1");
    EXPECT_FALSE(ScoreManager::GetTextObjects({caption}).has_value());
    EXPECT_FALSE(ScoreManager::GetTextObjects({caption, bare}).has_value());
    EXPECT_FALSE(ScoreManager::GetTextObjects({caption, value, WithLabel("Extra")}).has_value());
    EXPECT_FALSE(ScoreManager::GetTextObjects({}).has_value());
}

// Puts a scene of its own at index 4, holding only a title and the manager. The title is wired up
// by hand, as no other code here does it.
TEST_F(PanelPairing, AMissingPanelIsLoggedAndTheScreenStillFills) {
    // A scene without any tagged panel: each fill logs, the rest of the screen is filled.
    engine::World::Get().RegisterScene(4, "Bare", [](engine::World& w) {
        SceneObject* title = w.CreateRoot("ModeTitle");
        auto* label = title->AddComponent<Label>();
        auto* manager = w.CreateRoot("ScoreManager")->AddComponent<ScoreManager>();
        manager->ModeTitle = engine::Ref<Label>(label);
    });
    Modes::Mode = GameType::Timed;
    engine::FrameLoop::Boot(4);
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("Null Object"));
    // Timed's title written out in full, which proves the fill went on after the missing panels
    // were logged.
    EXPECT_EQ(engine::World::Get().FindByName("ModeTitle")->GetComponent<Label>()->Text, "SUPER MINUTE RESULT");
}

} // namespace

} // namespace quorrel
