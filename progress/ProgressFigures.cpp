// The figures in words. Times read like the rest of the game (three decimals for a time, two for
// a difference), in the decimal separator of the player's locale.
#include "progress/ProgressFigures.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "game/NumberFormat.h"
#include "history/GameHistory.h"

namespace quorrel {

namespace {

// Turns counted scores and recent games into the chart points, sentences and list rows of one game
// type. Read fetches the summary and the games from GameHistory and hands them to From, which
// builds a fresh ProgressFigures and keeps nothing between calls. HigherIsBetter splits the work
// in two: scores in tiles, where more wins, and times in seconds, where less wins. Score lists run
// oldest first, and the chart, the mean and the comparison rely on that order.
bool Better(GameType game, double a, double b) { return GameRecord::HigherIsBetter(game) ? a > b : a < b; }

double Mean(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last) {
    double sum = 0;
    for (auto i = first; i != last; ++i) sum += *i;
    return sum / static_cast<double>(last - first);
}

std::string Count(std::int64_t n, const char* one, const char* many) {
    return NumberFormat::Integer(n) + " " + (n == 1 ? one : many);
}

// Drops the part of the moment under a second. A failed conversion gives "?", and text that
// doesn't fit the buffer comes back empty, since strftime then returns 0.
std::string Strftime(std::int64_t ms, const char* format) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return "?";
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

} // namespace

std::string ProgressFigures::Title(GameType game) {
    switch (game) {
    case GameType::Normal: return "NORMAL FIFTY";
    case GameType::Reverse: return "REVERSE FIFTY";
    case GameType::Timed: return "SUPER MINUTE";
    case GameType::Infinite: return "INFINITE SECOND";
    case GameType::Roman: return "ROMAN L";
    case GameType::Mirror: return "MIRROR FIFTY";
    }
    return "DEFAULT";
}

std::string ProgressFigures::ScoreText(GameType game, double score) {
    if (GameRecord::HigherIsBetter(game)) return "Tile " + NumberFormat::Integer(std::llround(score));
    return NumberFormat::ThreeDecimals(score) + " s";
}

std::string ProgressFigures::LocalDateTime(std::int64_t ms) { return Strftime(ms, "%x %X"); }

std::string ProgressFigures::LocalDate(std::int64_t ms) { return Strftime(ms, "%x"); }

// Each point holds the better of its own score and the best before it. With a bestBefore of 12,
// times of 13, 11 and 12 give a line of 12, 11, 11. Without bestBefore the first score starts the
// line, so best is set by the time a point is made. recordAt is an index into scores; an empty one
// marks no bar.
std::vector<ProgressFigures::Point> ProgressFigures::ChartPoints(GameType game, const std::vector<double>& scores,
                                                                 std::optional<double> bestBefore,
                                                                 std::optional<std::size_t> recordAt) {
    std::vector<Point> points;
    std::optional<double> best = bestBefore;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (!best || Better(game, scores[i], *best)) best = scores[i];
        points.push_back({scores[i], *best, recordAt && *recordAt == i});
    }
    return points;
}

// A count of tiles, or a mean of them: one decimal, none when it is a whole number of tiles.
std::string ProgressFigures::Tiles(double tiles) {
    const std::string_view sep = NumberFormat::DecimalSeparator();
    std::string text = NumberFormat::Fixed(tiles, 1, sep);
    const std::string wholeEnd = std::string(sep) + "0";
    // The finished text is tested, not the number, so rounding is settled first: 10.96 becomes
    // 11.0 and is shown as 11, while 2.5 keeps its decimal.
    if (text.size() > wholeEnd.size() && text.compare(text.size() - wholeEnd.size(), wholeEnd.size(), wholeEnd) == 0)
        text.resize(text.size() - wholeEnd.size());
    return text;
}

std::string ProgressFigures::MeanOfLast(GameType game, const std::vector<double>& scores) {
    if (scores.empty()) return {};
    const std::size_t k = std::min<std::size_t>(scores.size(), CompareGames);
    const double mean = Mean(scores.end() - static_cast<std::ptrdiff_t>(k), scores.end());
    // A mean of tiles keeps a decimal; a single game's tile is the tile itself.
    const std::string value = !GameRecord::HigherIsBetter(game) ? NumberFormat::TwoDecimals(mean) + " s"
                              : k == 1 ? ScoreText(game, mean)
                                       : "Tile " + Tiles(mean);
    return (k == 1 ? std::string("Last game: ") : "Mean of the last " + NumberFormat::Integer(static_cast<std::int64_t>(k)) + ": ") + value;
}

std::string ProgressFigures::Comparison(GameType game, const std::vector<double>& scores) {
    if (scores.size() < 2) return scores.empty() ? std::string{} : "One more game and you can compare";
    // Two runs of equal length are compared. With 25 scores k is 10, so the last 10 meet the 10
    // before them; with 7, k is 3 and the oldest game is left out. The early return above keeps k
    // at 1 or more, so Mean doesn't divide by zero.
    const std::size_t k = std::min<std::size_t>(scores.size() / 2, CompareGames);
    const auto end = scores.end();
    const double last = Mean(end - static_cast<std::ptrdiff_t>(k), end);
    const double before = Mean(end - static_cast<std::ptrdiff_t>(2 * k), end - static_cast<std::ptrdiff_t>(k));
    // Each side says how many games it takes, as the mean beside it does.
    const std::string count = NumberFormat::Integer(static_cast<std::int64_t>(k));
    const std::string these = k == 1 ? "Last game: " : "Last " + count + " games: ";
    const std::string them = k == 1 ? "your game before" : "your " + count + " before";
    if (GameRecord::HigherIsBetter(game)) {
        const std::string diff = Tiles(std::fabs(last - before));
        // Equality is judged on the rounded text, so a gap of 0.04 tiles reads as no gap instead
        // of "0 tiles more".
        if (diff == Tiles(0.0)) return these + "as far as " + them;
        return these + diff + (diff == Tiles(1.0) ? " tile " : " tiles ") + (last > before ? "more" : "fewer") + " than " +
               them;
    }
    const std::string diff = NumberFormat::TwoDecimals(std::fabs(last - before));
    if (diff == NumberFormat::TwoDecimals(0.0)) return these + "as fast as " + them;
    // A lower mean is the faster one here, the opposite of the tile branch.
    return these + diff + " s " + (last < before ? "faster" : "slower") + " than " + them;
}

ProgressFigures ProgressFigures::From(GameType game, const HistoryStore::Summary& summary,
                                      const std::vector<GameRecord>& counted, std::optional<double> bestBefore,
                                      const std::vector<GameRecord>& recent) {
    ProgressFigures f;
    f.Game = game;
    f.Played = summary.Played;
    f.Completed = summary.Completed;
    f.PlayedText = Count(summary.Played, "game played", "games played") + ", " +
                   NumberFormat::Integer(summary.Completed) + (GameRecord::HigherIsBetter(game) ? " counted" : " completed");

    // A tile-count game that reached no tile set no record (0 beats nothing), so it is no best.
    const std::optional<GameRecord>& counted0 = summary.Best;
    const bool isBest = counted0 && (!GameRecord::HigherIsBetter(game) || counted0->Score > 0);
    const std::int64_t bestId = isBest ? counted0->Id : 0; // ids start at 1
    std::vector<double> scores;
    std::optional<std::size_t> recordAt;
    for (const GameRecord& g : counted) {
        // The size before the push is this game's index: a best in third place gives 2. When the
        // best is not among the counted games passed in, recordAt stays empty and no bar is
        // marked.
        if (isBest && g.Id == bestId) recordAt = scores.size();
        scores.push_back(g.Score);
    }
    f.Chart = ChartPoints(game, scores, bestBefore, recordAt);
    if (isBest) {
        f.BestText = ScoreText(game, counted0->Score);
        f.BestDate = "on " + LocalDate(counted0->EndedAtMs);
    }
    f.MeanText = MeanOfLast(game, scores);
    f.ComparisonText = Comparison(game, scores);

    // Walking the list backwards puts the newest game in the first row.
    for (auto g = recent.rbegin(); g != recent.rend(); ++g) {
        Row row;
        row.When = LocalDateTime(g->EndedAtMs);
        row.Counted = g->EndedProperly;
        if (g->EndedProperly) {
            row.Result = ScoreText(game, g->Score);
            if (isBest && g->Id == bestId) row.Note = "BEST";
        } else {
            // A game lost on wrong taps: how far it got.
            row.Result = "Tile " + NumberFormat::Integer(g->TileReached);
            row.Note = Count(g->WrongTaps, "wrong tap", "wrong taps");
        }
        f.Rows.push_back(std::move(row));
    }
    return f;
}

ProgressFigures ProgressFigures::Read(GameType game) {
    const HistoryStore::Summary summary = GameHistory::Summarise(game);
    if (summary.Played == 0) return From(game, summary, {}, std::nullopt, {});
    const std::vector<GameRecord> counted = GameHistory::Recent(game, ChartGames, true);
    // A best older than the charted games still has to show in the line, so it is looked up from
    // the id of the oldest of them. An empty list has no front(), hence the check.
    const std::optional<double> before =
        counted.empty() ? std::nullopt : GameHistory::BestBefore(game, counted.front().Id);
    return From(game, summary, counted, before, GameHistory::Recent(game, ListGames, false));
}

} // namespace quorrel
