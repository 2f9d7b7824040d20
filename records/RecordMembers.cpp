// Each game's record is one preference entry under the game's name: an integer tile count for
// the games against a clock, a float completion time for the others.
#include "records/RecordMembers.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/Modes.h"
#include "game/NumberFormat.h"
#include "history/GameHistory.h"

namespace quorrel {

namespace {
// to_chars without a precision writes the fewest digits that read back as the same float, so a
// rejected record shows in the log as its exact value. It writes no terminator, which is why the
// string is built from the start of the buffer to the returned end.
std::string Shortest(float v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
} // namespace

// Has to run for the current mode before SetHighScore, which compares the ended game with the
// field filled here. Reading through StoredTiles and StoredTime also means that an out-of-range
// entry loads as no record.
void RecordMembers::LoadScores() {
    const std::string key = GameTypeName(Modes::Mode);
    if (Modes::TimeBasedGame()) {
        TileHighscore = StoredTiles(key).value_or(0);
        GameHighscoreText = TileHighscore == 0 ? "---" : "Tile: " + NumberFormat::Integer(TileHighscore);
    } else {
        // With the largest finite float as the fallback, SetHighScore needs no case for a first
        // game: a normal completion time is below it. The tile fallback of 0 works the same way
        // from the other side.
        TimeHighscore = StoredTime(key).value_or(NoTimeRecord);
        GameHighscoreText = TimeHighscore == NoTimeRecord ? "---" : NumberFormat::TwoDecimals(TimeHighscore) + "s";
    }
    engine::Log::Info(GameHighscoreText);
}

void RecordMembers::SetHighScore() {
    const std::string key = GameTypeName(Modes::Mode);
    engine::Log::Info(key);
    NewHighscore = false;
    // NewHighscore is already cleared here, so a game that ended early cannot show the previous
    // game's record. Returning before savePending is set keeps it from asking for a save.
    if (!EndedProperly) return;

    // Against the record held since LoadScores, not a fresh read; an equal score is no record.
    if (Modes::TimeBasedGame()) {
        if (TileReached > TileHighscore) {
            TileHighscore = TileReached;
            NewHighscore = true;
            engine::Preferences::SetInt(key, TileReached);
        }
    } else if (ElapsedTime < TimeHighscore) {
        TimeHighscore = ElapsedTime;
        NewHighscore = true;
        engine::Preferences::SetFloat(key, ElapsedTime);
    }
    // Set for a properly ended game whether or not it beat the record. The call below saves at
    // once if the history has nothing pending; otherwise the flag stays up for later calls.
    savePending = true;
    SaveWhenHistoryHolds();
}

bool RecordMembers::SaveWhenHistoryHolds() {
    if (!savePending) return false;
    if (GameHistory::Pending()) return true;
    savePending = false;
    engine::Preferences::Save();
    return false;
}

void RecordMembers::MendFromHistory() {
    // The flag is not set while the history is closed, so a later read tries again.
    if (mended || !GameHistory::IsOpen()) return;
    // Must be set before the loop: StoredTime below calls back into this method, and without the
    // flag the two would call each other without end.
    mended = true;
    using engine::Preferences;
    bool changed = false;
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(GameType::Mirror); ++i) {
        const GameType game = static_cast<GameType>(i);
        const std::optional<GameRecord> best = GameHistory::Summarise(game).Best;
        if (!best || !best->EndedProperly) continue;
        const std::string key = GameTypeName(game);
        bool taken = false;
        if (GameRecord::HigherIsBetter(game)) {
            const std::int32_t stored = Preferences::GetInt(key, 0);
            if (best->TileReached > 0 && (stored < 0 || best->TileReached > stored)) {
                Preferences::SetInt(key, best->TileReached);
                taken = true;
            }
        } else {
            const float seconds = static_cast<float>(best->PlaySeconds);
            const std::optional<float> stored = StoredTime(key);
            // Compared as float, the type the entry is stored in. With 13.0 stored and a best of
            // 12.5 in the history, 12.5 is written; an equal time leaves the entry alone.
            if (seconds > 0 && std::isfinite(seconds) && (!stored || seconds < *stored)) {
                Preferences::SetFloat(key, seconds);
                taken = true;
            }
        }
        if (taken) engine::Log::Info("The record of " + key + " was taken from the history");
        changed = changed || taken;
    }
    if (changed) Preferences::Save();
}

std::optional<float> RecordMembers::StoredTime(const std::string& key) {
    using engine::Preferences;
    // Mending comes before the read, so the value returned already includes a better game from the
    // history.
    MendFromHistory();
    if (!Preferences::HasKey(key)) return std::nullopt;
    const float t = Preferences::GetFloat(key, NoTimeRecord);
    if (t == NoTimeRecord) return std::nullopt;
    // No game ends in no time: a stored 0 (which the highscores screen reads as no score) is as
    // unbeatable as a negative or undefined one, and so is one below what any game can take.
    if (!std::isfinite(t) || t < MinCompletionSeconds) {
        engine::Log::Error("The stored record of " + key + " (" + Shortest(t) +
                           " s) cannot be beaten; it counts as no record");
        return std::nullopt;
    }
    return t;
}

std::optional<std::int32_t> RecordMembers::StoredTiles(const std::string& key) {
    using engine::Preferences;
    MendFromHistory();
    const std::int32_t tiles = Preferences::GetInt(key, 0);
    // A missing entry and a stored 0 look the same here, and both mean no record without a log
    // line.
    if (tiles == 0) return std::nullopt;
    if (tiles < 0 || tiles > MaxTiles) {
        engine::Log::Error("The stored record of " + key + " (tile " + std::to_string(tiles) + ") is " +
                           (tiles < 0 ? "below zero" : "beyond what any game can reach") + "; it counts as no record");
        return std::nullopt;
    }
    return tiles;
}

// A missing time list is dumped as an empty value, which keeps it apart from a list with no
// entries.
void RecordMembers::DescribeRecords(engine::DumpValue& fields) {
    fields.Add("ElapsedTime", ElapsedTime)
        .Add("elapsedTimeList", elapsedTimeList ? engine::DumpValue::ListOf(*elapsedTimeList) : engine::DumpValue())
        .Add("EndedProperly", EndedProperly)
        .Add("GameHighscoreText", GameHighscoreText)
        .Add("NewHighscore", NewHighscore)
        .Add("TileHighscore", TileHighscore)
        .Add("TileReached", TileReached)
        .Add("TimeHighscore", TimeHighscore)
        .Add("WrongClicks", WrongClicks);
}

// TimeHighscore returns to 0, not NoTimeRecord: until LoadScores runs, no completion time counts
// as a record. Clearing mended lets the next read consult the history again.
void RecordMembers::ResetForTests() {
    ElapsedTime = 0.0f;
    elapsedTimeList.reset();
    EndedProperly = true;
    GameHighscoreText.clear();
    NewHighscore = false;
    TileHighscore = 0;
    TileReached = 0;
    TimeHighscore = 0.0f;
    WrongClicks = 0;
    savePending = false;
    mended = false;
}

} // namespace quorrel
