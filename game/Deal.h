// How a game's numbers are drawn: each block of 25 is shuffled by drawing from the game's own
// random stream, so a game's kind and seed fix every number it deals, in every build.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "game/GameType.h"

namespace quorrel {

struct Deal {
    // The numbers start to start + 24 in random order: draw-and-remove from an ascending pool.
    static std::vector<std::int32_t> Shuffled(engine::RandomStream& random, std::int32_t start);

    // Every number a game of `game` dealt from `seed` gives out, in the order the game takes them:
    // the board (tile by tile), the queue, then for Timed and Infinite `blocks` more blocks of 25
    // (51 to 75, 76 to 100, ...), as its top-ups draw them.
    static std::vector<std::int32_t> Sequence(GameType game, std::uint64_t seed, int blocks);

    // The seeds the builds compare their deals for: the ends of the range, small ones, and the
    // kind of seeds the shared generator hands out.
    static std::vector<std::uint64_t> TableSeeds();
    // One line per game and seed of TableSeeds: "Normal 5: 12 3 ...", with four top-up blocks
    // for the endless games. Both builds print it, and tests/fixtures/deals.txt holds it.
    static std::string Table();
};

} // namespace quorrel
