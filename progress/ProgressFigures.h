// What the progress screen shows for one game, worked out from the history: the chart's points
// with the best-so-far line, the figures in words and the list of the last games.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/GameRecord.h"
#include "history/HistoryStore.h"

namespace quorrel {

struct ProgressFigures {
    static constexpr int ChartGames = 100;
    static constexpr int ListGames = 20;
    static constexpr int CompareGames = 10;

    struct Point {
        double Score = 0;
        double BestSoFar = 0; // the best score up to and including this game
        bool Record = false;  // the best of the whole history
    };
    struct Row {
        std::string When;     // local date and time
        std::string Result;
        std::string Note;     // "BEST", "4 wrong taps"...
        bool Counted = false;
    };

    GameType Game = GameType::Normal;
    std::int64_t Played = 0;
    std::int64_t Completed = 0;
    std::vector<Point> Chart;   // oldest first
    std::vector<Row> Rows;      // newest first
    std::string PlayedText;     // "3 played, 3 completed"
    std::string BestText;       // "11.234 s" / "Tile 37"; empty without a counted game
    std::string BestDate;       // "on 24/12/26"
    std::string MeanText;       // "Mean of the last 10: 12.34 s"
    std::string ComparisonText; // "Last 10 games: 1.84 s faster than your 10 before"

    // Reads the history (GameHistory) and works out the figures of `game`.
    static ProgressFigures Read(GameType game);
    // The same from rows already read (oldest first), for tests and the benchmark.
    static ProgressFigures From(GameType game, const HistoryStore::Summary& summary,
                                const std::vector<GameRecord>& counted, std::optional<double> bestBefore,
                                const std::vector<GameRecord>& recent);

    // The chart's points for the counted games (oldest first), the line starting from `bestBefore`.
    static std::vector<Point> ChartPoints(GameType game, const std::vector<double>& scores,
                                          std::optional<double> bestBefore, std::optional<std::size_t> recordAt);
    // The mean of the newest `CompareGames` counted scores against the ones before, in words; with
    // fewer than twice as many the two halves of what there is are compared.
    static std::string Comparison(GameType game, const std::vector<double>& scores);
    static std::string MeanOfLast(GameType game, const std::vector<double>& scores);
    // Tiles with one decimal, or none for a whole number of them: "2.5", "11".
    static std::string Tiles(double tiles);
    // The score as the list and the figures show it: "12.345 s", "Tile 37".
    static std::string ScoreText(GameType game, double score);
    // A moment in the player's time zone, written as their locale writes dates and times.
    static std::string LocalDateTime(std::int64_t ms);
    static std::string LocalDate(std::int64_t ms);
    // The game's title as the mode menu shows it.
    static std::string Title(GameType game);
};

} // namespace quorrel
