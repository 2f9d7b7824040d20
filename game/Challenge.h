// A challenge: a game's kind, the seed its board was dealt from and how the challenger did. A
// friend who opens it plays the same board (every number the game deals comes from the seed) and
// is told how it went against the challenger's result.
#pragma once
#include <cstdint>
#include <string>

#include "game/GameType.h"

namespace quorrel {

struct Challenge {
    GameType Game = GameType::Normal;
    std::uint64_t Seed = 0;
    std::int32_t TileReached = 0; // as the result screen shows it (a Reverse game counts down)
    std::uint32_t TimeMs = 0;     // the play clock at the end, in milliseconds
    bool Completed = false;       // the game ended properly (it counted for the records)

    // The longest play clock a challenge may hold: a day.
    static constexpr std::uint32_t MaxTimeMs = 24u * 60u * 60u * 1000u;
    // The highest tile a Timed or Infinite game may hold.
    static constexpr std::int32_t MaxTiles = 9999;

    // A finished game's figures as a challenge on the board dealt from `seed`.
    static Challenge FromGame(GameType game, std::uint64_t seed, float elapsedTime, std::int32_t tileReached,
                              bool endedProperly);

    // Whether the figures are ones a game of its kind can end with (the kind is one of the six).
    bool Possible() const;

    // Right taps behind the tile reached: a Reverse game that reached tile 31 made 20.
    std::int32_t RightTaps() const;

    // The lobby's line of what is to beat: "TO BEAT: 23.457 s" or "TO BEAT: TILE 31".
    std::string ToBeat() const;

    // How `mine` went against this challenge: a first line "CHALLENGE BEATEN", "CHALLENGE LOST"
    // or "CHALLENGE TIED", a line feed, then by how much ("1.234 s FASTER", "2 TILES FEWER",
    // "THE SAME TIME"). A completion-time game finished in both is decided by the time, any
    // other by how far each got.
    std::string Outcome(const Challenge& mine) const;
};

} // namespace quorrel
