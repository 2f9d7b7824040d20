// The progress screen's figures in words and its chart's points.
#include <clocale>

#include "history/HistoryFixture.h"
#include "progress/ProgressFigures.h"

namespace quorrel {

namespace {

// Scores run oldest first. The mean of the newest n games is set against the mean of the n before
// them, n being half the number of games, rounded down and at most 10.
TEST(ProgressFigures, TheComparisonSaysHowTheLastGamesDifferFromTheOnesBefore) {
    struct Case {
        GameType game;
        std::vector<double> scores;
        std::string words;
    };
    // A window wider than 10 would draw 20.0 scores into the newer half and spoil the difference
    // of 1.84.
    std::vector<double> twentyFive;
    for (int i = 0; i < 25; ++i) twentyFive.push_back(i < 15 ? 20.0 : 18.16); // the last 10 against the 10 before
    // Three games still compare one with one: 17 against 16, with the 15 left out. Four compare
    // two with two: a mean of 11 against 13 is 2.00 s faster. A gap of 0.001 s vanishes at two
    // decimals and reads as a tie.
    const std::vector<Case> cases{
        {GameType::Normal, {}, ""},
        {GameType::Normal, {15}, "One more game and you can compare"},
        {GameType::Normal, {15, 13.16}, "Last game: 1.84 s faster than your game before"},
        {GameType::Normal, {15, 16, 17}, "Last game: 1.00 s slower than your game before"},
        {GameType::Normal, {12, 14, 10, 12}, "Last 2 games: 2.00 s faster than your 2 before"},
        {GameType::Normal, twentyFive, "Last 10 games: 1.84 s faster than your 10 before"},
        {GameType::Reverse, {15, 15.001}, "Last game: as fast as your game before"},
        {GameType::Timed, {30, 34, 33, 36}, "Last 2 games: 2.5 tiles more than your 2 before"},
        {GameType::Infinite, {20, 19}, "Last game: 1 tile fewer than your game before"},
        {GameType::Infinite, {20, 20}, "Last game: as far as your game before"},
        // Whole tiles are written whole; halves keep their decimal.
        {GameType::Timed, {10, 21}, "Last game: 11 tiles more than your game before"},
        {GameType::Timed, {10, 12, 21, 23}, "Last 2 games: 11 tiles more than your 2 before"},
        {GameType::Timed, {10, 11, 21, 23}, "Last 2 games: 11.5 tiles more than your 2 before"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressFigures::Comparison(c.game, c.scores), c.words) << GameTypeName(c.game) << " " << c.scores.size();
}

TEST(ProgressFigures, TheBestSoFarLineStartsFromTheGamesBeforeTheChartAndOnlyEverImproves) {
    // The last argument is a zero-based index into the scores, so 3 marks the 12. Lower is better
    // in Normal: the line drops to 14, holds through 15, drops to 12 and holds through 13.
    auto points = ProgressFigures::ChartPoints(GameType::Normal, {16, 14, 15, 12, 13}, std::nullopt, 3);
    std::vector<double> line;
    for (auto& p : points) line.push_back(p.BestSoFar);
    EXPECT_EQ(line, (std::vector<double>{16, 14, 14, 12, 12}));
    EXPECT_TRUE(points[3].Record);
    EXPECT_FALSE(points[0].Record);

    // The earlier best of 13.5 beats both charted scores, so the line stays flat.
    auto later = ProgressFigures::ChartPoints(GameType::Normal, {16, 14}, 13.5, std::nullopt);
    EXPECT_EQ(later[0].BestSoFar, 13.5);
    EXPECT_EQ(later[1].BestSoFar, 13.5);

    // In Timed higher is better: 28 leaves the line at 30 and 35 raises it.
    auto tiles = ProgressFigures::ChartPoints(GameType::Timed, {30, 28, 35}, std::nullopt, std::nullopt);
    EXPECT_EQ(tiles[1].BestSoFar, 30);
    EXPECT_EQ(tiles[2].BestSoFar, 35);
}

// A single time has three decimals, a mean two. A tile mean shows a decimal only when it is not
// whole: 30.5, but 31.
TEST(ProgressFigures, ScoresAndMeansReadLikeTheRestOfTheGame) {
    EXPECT_EQ(ProgressFigures::ScoreText(GameType::Normal, 12.5), "12.500 s");
    EXPECT_EQ(ProgressFigures::ScoreText(GameType::Timed, 37), "Tile 37");
    EXPECT_EQ(ProgressFigures::MeanOfLast(GameType::Normal, {14, 12}), "Mean of the last 2: 13.00 s");
    EXPECT_EQ(ProgressFigures::MeanOfLast(GameType::Normal, {14}), "Last game: 14.00 s");
    EXPECT_EQ(ProgressFigures::MeanOfLast(GameType::Infinite, {30, 31}), "Mean of the last 2: Tile 30.5");
    EXPECT_EQ(ProgressFigures::MeanOfLast(GameType::Timed, {30}), "Last game: Tile 30");
    EXPECT_EQ(ProgressFigures::MeanOfLast(GameType::Timed, {30, 32}), "Mean of the last 2: Tile 31");
}

TEST(ProgressFigures, TheListIsNewestFirstAndALostGameSaysHowFarItGot) {
    GameRecord won = HistoryFixture::Game(GameType::Normal, 12.5);
    won.Id = 1;
    GameRecord lost = HistoryFixture::Game(GameType::Normal, 20, false);
    lost.Id = 2;
    HistoryStore::Summary sum;
    sum.Played = 2;
    sum.Completed = 1;
    sum.Best = won;
    // The games go in oldest first, so row 0 is the lost one. It shows the tile reached, not the
    // 20 passed as its score.
    auto f = ProgressFigures::From(GameType::Normal, sum, {won}, std::nullopt, {won, lost});
    ASSERT_EQ(f.Rows.size(), 2u);
    EXPECT_EQ(f.Rows[0].Result, "Tile 17");
    EXPECT_EQ(f.Rows[0].Note, "4 wrong taps");
    EXPECT_EQ(f.Rows[1].Result, "12.500 s");
    EXPECT_EQ(f.Rows[1].Note, "BEST");
    EXPECT_EQ(f.PlayedText, "2 games played, 1 completed");
    EXPECT_EQ(f.BestText, "12.500 s");
    ASSERT_EQ(f.Chart.size(), 1u);
    EXPECT_TRUE(f.Chart[0].Record);
}

// The summary does name a best game here, but its score is 0, so the best text, the date and the
// marks must all stay off.
TEST(ProgressFigures, ATileGameThatReachedNoTileIsNoBest) {
    GameRecord none = HistoryFixture::Game(GameType::Timed, 0);
    none.Id = 1;
    HistoryStore::Summary sum;
    sum.Played = 1;
    sum.Completed = 1;
    sum.Best = none;
    auto f = ProgressFigures::From(GameType::Timed, sum, {none}, std::nullopt, {none});
    EXPECT_EQ(f.BestText, "");
    EXPECT_EQ(f.BestDate, "");
    ASSERT_EQ(f.Rows.size(), 1u);
    EXPECT_EQ(f.Rows[0].Result, "Tile 0");
    EXPECT_EQ(f.Rows[0].Note, "");
    ASSERT_EQ(f.Chart.size(), 1u);
    EXPECT_FALSE(f.Chart[0].Record) << "no record mark";

    GameRecord three = HistoryFixture::Game(GameType::Timed, 3);
    three.Id = 2;
    sum.Best = three;
    f = ProgressFigures::From(GameType::Timed, sum, {none, three}, std::nullopt, {none, three});
    EXPECT_EQ(f.BestText, "Tile 3");
    EXPECT_EQ(f.Rows[0].Note, "BEST");
}

TEST(ProgressFigures, DatesFollowThePlayersLocale) {
    // A later setlocale call may overwrite the string returned here, so it is copied.
    const std::string saved = std::setlocale(LC_TIME, nullptr);
    const std::int64_t ms = 1773480600000; // 2026-03-14 09:30 UTC
    const std::string c = ProgressFigures::LocalDate(ms);
    // A failed setlocale returns null and leaves the locale unchanged, so skipping needs no
    // restore.
    if (!std::setlocale(LC_TIME, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    const std::string german = ProgressFigures::LocalDate(ms);
    // The locale belongs to the whole process; it is put back before the checks so that later
    // tests do not inherit German.
    std::setlocale(LC_TIME, saved.c_str());
    EXPECT_NE(c, german);
    EXPECT_NE(german.find("2026"), std::string::npos) << german;
    EXPECT_NE(german.find('.'), std::string::npos) << german;
}

} // namespace

} // namespace quorrel
