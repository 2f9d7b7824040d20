// A history folder of its own for each test, and a finished game to write.
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "history/GameHistory.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace quorrel {

// Gives a test an engine, a temporary folder and a ready GameRecord, whose fields follow from the
// game type, the score and whether the game counted.
class HistoryFixture : public EngineFixture {
protected:
    TempFolder temp{"history"};
    // Declared after temp because members are initialised in that order and this one reads it.
    const std::filesystem::path folder = temp.Path();
    std::string File() const { return (folder / GameHistory::FileName).string(); }

public:
    static GameRecord Game(GameType type, double score, bool counted = true, std::int64_t endedAt = 1773480600000) {
        GameRecord g;
        g.Game = type;
        g.StartedAtMs = endedAt - 20000;
        g.EndedAtMs = endedAt;
        g.EndedProperly = counted;
        g.Score = score;
        // A Timed score of 41 gives tile 41 and 60 seconds; a Normal 12.5 gives tile 50 and 12.5
        // seconds.
        g.TileReached = GameRecord::HigherIsBetter(type) ? static_cast<std::int32_t>(score) : (counted ? 50 : 17);
        g.PlaySeconds = GameRecord::HigherIsBetter(type) ? 60 : score;
        g.WrongTaps = counted ? 1 : 4;
        g.LensUses = 2;
        g.FocusUsed = true;
        g.TapTimes = {0.5f, 0.25f, 1.125f};
        g.AppVersion = "0.1.0";
        return g;
    }
};

} // namespace quorrel
