// A challenge as a test writes one: every field in one call.
#pragma once

#include <cstdint>

#include "game/ChallengeCode.h"

namespace quorrel {

inline Challenge MakeChallenge(GameType game, std::uint64_t seed, std::int32_t tile, std::uint32_t ms, bool completed) {
    Challenge c;
    c.Game = game;
    c.Seed = seed;
    c.TileReached = tile;
    c.TimeMs = ms;
    c.Completed = completed;
    return c;
}

} // namespace quorrel
