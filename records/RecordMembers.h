// The records part of MyUtility: the figures of the last finished game, handed from the play
// scene to the result screen, and the best score of the game being played.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DumpValue.h"

namespace quorrel {

struct RecordMembers {
    // A completion-time game without a record holds the largest finite float.
    static constexpr float NoTimeRecord = std::numeric_limits<float>::max();
    // The bounds of a record a game can set. Fifty right taps, one a frame at the shortest frame
    // step any run takes (0.0001 s), take 0.005 s: no game completes in under a millisecond.
    // Timed at one right tap a frame at that step reaches 600,000 in its 60 s, and Infinite's
    // countdown, a tenth shorter after every ten taps, is below that step after about 1,100.
    static constexpr float MinCompletionSeconds = 0.001f;
    static constexpr std::int32_t MaxTiles = 1000000;

    inline static float ElapsedTime = 0.0f;
    // The play scene's own list, shared rather than copied; none until a game has ended.
    inline static std::shared_ptr<std::vector<float>> elapsedTimeList;
    inline static bool EndedProperly = true;
    inline static std::string GameHighscoreText;
    inline static bool NewHighscore = false;
    inline static std::int32_t TileHighscore = 0;
    inline static std::int32_t TileReached = 0;
    inline static float TimeHighscore = 0.0f;
    inline static std::int32_t WrongClicks = 0;

    // Loads the record of Modes::Mode into TileHighscore or TimeHighscore (the other keeps what
    // it held) and composes GameHighscoreText: "---", "Tile: 37" or "12.50s".
    static void LoadScores();
    // Compares the last game with the record loaded for it, keeps a strictly better one in
    // memory and in the preferences, and saves them. A game that did not end properly touches
    // nothing and saves nothing.
    //
    // A game's end is kept in one moment: the play scene hands the game to the history and calls
    // this as the game ends. The save waits (SaveWhenHistoryHolds) until the history holds the
    // game, so a kill never leaves a record without its game; a kill after the history's write
    // and before the save leaves a game without its record, which the first read of the records
    // in the next run mends (MendFromHistory). Either way: both or neither.
    static void SetHighScore();
    // Whether a save of the records waits for the history; SaveWhenHistoryHolds saves once the
    // history holds every game handed to it (call once a frame until it returns false).
    static bool SavePending() { return savePending; }
    static bool SaveWhenHistoryHolds();
    // The history's best counted game of each game, where it beats the stored record (a run
    // ended between the two writes), becomes the record and is saved. Runs once per run, at the
    // first read of a stored record; nothing without an open history.
    static void MendFromHistory();

    // A game's stored record, or nothing when it has none. A stored value that no game could
    // have set (a time that is not a number, infinite, or below MinCompletionSeconds; a tile
    // count below zero or above MaxTiles) is no record either, with a log line, so the next
    // real game sets one.
    static std::optional<float> StoredTime(const std::string& key);
    static std::optional<std::int32_t> StoredTiles(const std::string& key);

    // Test aid: restores the values the store has at program start.
    // Adds the members to a state dump's record of the store.
    static void DescribeRecords(engine::DumpValue& fields);

    static void ResetForTests();

private:
    inline static bool savePending = false;
    inline static bool mended = false;
};

} // namespace quorrel
