// Each game's record is one preference entry under the game's name: an integer tile count for
// the games against a clock, a float completion time for the others.
#include "records/RecordMembers.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/Modes.h"
#include "game/NumberFormat.h"

void RecordMembers::LoadScores() {
    const std::string key = GameTypeName(Modes::Mode);
    if (Modes::TimeBasedGame()) {
        TileHighscore = engine::Preferences::GetInt(key, 0);
        GameHighscoreText = TileHighscore == 0 ? "---" : "Tile: " + NumberFormat::Integer(TileHighscore);
    } else {
        TimeHighscore = engine::Preferences::GetFloat(key, NoTimeRecord);
        GameHighscoreText = TimeHighscore == NoTimeRecord ? "---" : NumberFormat::TwoDecimals(TimeHighscore) + "s";
    }
    engine::Log::Info(GameHighscoreText);
}

void RecordMembers::SetHighScore() {
    const std::string key = GameTypeName(Modes::Mode);
    engine::Log::Info(key);
    NewHighscore = false;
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
    engine::Preferences::Save();
}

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
}
