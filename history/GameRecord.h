// One finished game as the history keeps it: what was played, when, how it ended and how fast.
#pragma once
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameType.h"

namespace quorrel {

struct GameRecord {
    std::int64_t Id = 0;              // the row's number, in order of writing (0 before it is written)
    GameType Game = GameType::Normal;
    std::int64_t StartedAtMs = 0;     // milliseconds since 1970-01-01 00:00 UTC
    std::int64_t EndedAtMs = 0;
    bool EndedProperly = false;       // the game counted for the records
    double Score = 0;                 // completion time in seconds, or the tile reached (Timed, Infinite)
    std::int32_t TileReached = 0;
    double PlaySeconds = 0;           // the play clock when the game ended
    std::int32_t WrongTaps = 0;
    std::int32_t LensUses = 0;
    bool FocusUsed = false;
    std::vector<float> TapTimes;      // seconds between right taps, the first from the start of play
    std::string AppVersion;
    bool Challenge = false;           // played against a friend's challenge (on its board)

    // A game's float seconds as the double that reads the same in decimal (12.345f is kept as
    // 12.345, not as 12.345000267...), so the exports show what the screens show.
    static double Decimal(float seconds) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, seconds).ptr;
        double d = seconds;
        std::from_chars(buf, end, d);
        return d;
    }
    // Whether a higher score is better (the tile-count games).
    static bool HigherIsBetter(GameType game) { return game == GameType::Timed || game == GameType::Infinite; }
};

} // namespace quorrel
