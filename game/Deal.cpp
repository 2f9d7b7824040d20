/*
 * Turns a game's kind and seed into the fixed list of numbers it deals. Sequence passes one random
 * stream through successive calls of Shuffled, so each block depends on the draws before it and
 * the order of the calls must not change. Table writes these lists as text for a fixed set of
 * seeds.
 */
#include "game/Deal.h"

#include <utility>

namespace quorrel {

std::vector<std::int32_t> Deal::Shuffled(engine::RandomStream& random, std::int32_t start) {
    std::vector<std::int32_t> pool;
    for (std::int32_t n = start; n < start + 25; ++n) pool.push_back(n);
    std::vector<std::int32_t> result;
    while (!pool.empty()) {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(pool.size())));
        result.push_back(pool[index]);
        // Erasing keeps the pool ascending; filling the gap with the last number instead would
        // change the board of a given seed.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

std::vector<std::int32_t> Deal::Sequence(GameType game, std::uint64_t seed, int blocks) {
    engine::RandomStream random(seed);
    std::vector<std::int32_t> board = Shuffled(random, 1);
    std::vector<std::int32_t> queue = Shuffled(random, 26);
    // Swapped only after both draws, so a Reverse board is the queue that a Normal game gets from
    // the same seed.
    if (game == GameType::Reverse) std::swap(board, queue);
    std::vector<std::int32_t> out = board;
    out.insert(out.end(), queue.begin(), queue.end());
    if (game == GameType::Timed || game == GameType::Infinite)
        for (int b = 0; b < blocks; ++b) {
            // Continues after the first 50 numbers: b = 0 starts at 51, b = 1 at 76.
            const auto block = Shuffled(random, (b + 2) * 25 + 1);
            out.insert(out.end(), block.begin(), block.end());
        }
    return out;
}

std::vector<std::uint64_t> Deal::TableSeeds() {
    return {0u, 1u, 5u, 7u, 42u, 4294967295u, 4294967296u, 9007199254740993u, 9223372036854775808u,
            12345678901234567890u, 18446744073709551615u};
}

std::string Deal::Table() {
    std::string out;
    for (int g = 0; g < 6; ++g) {
        const auto game = static_cast<GameType>(g);
        for (std::uint64_t seed : TableSeeds()) {
            out += GameTypeName(game) + " " + std::to_string(seed) + ":";
            for (std::int32_t n : Sequence(game, seed, 4)) out += " " + std::to_string(n);
            out += "\n";
        }
    }
    return out;
}

} // namespace quorrel
