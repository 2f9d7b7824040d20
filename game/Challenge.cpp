// What a challenge says to the player: what is to beat, and how a game went against it.
#include "game/Challenge.h"

#include <cmath>
#include <cstdlib>

#include "game/NumberFormat.h"

namespace quorrel {

namespace {

bool TileCountGame(GameType game) { return game == GameType::Timed || game == GameType::Infinite; }

std::string Seconds(std::uint32_t ms) { return NumberFormat::ThreeDecimals(static_cast<double>(ms) / 1000.0) + " s"; }

std::string Tiles(std::int64_t n) { return NumberFormat::Integer(n) + (n == 1 ? " TILE" : " TILES"); }

} // namespace

Challenge Challenge::FromGame(GameType game, std::uint64_t seed, float elapsedTime, std::int32_t tileReached,
                              bool endedProperly) {
    Challenge c;
    c.Game = game;
    c.Seed = seed;
    c.TileReached = tileReached < 0 ? 0 : tileReached > MaxTiles ? MaxTiles : tileReached;
    // NaN, infinity, zero and negative clocks all become 0, while 23.4567 s becomes 23457 ms. The
    // value stays a double until the next line has capped it, because converting one too large for
    // 32 bits is undefined.
    const double ms = std::isfinite(elapsedTime) && elapsedTime > 0 ? std::round(static_cast<double>(elapsedTime) * 1000.0) : 0.0;
    c.TimeMs = ms > MaxTimeMs ? MaxTimeMs : static_cast<std::uint32_t>(ms);
    c.Completed = endedProperly;
    return c;
}

bool Challenge::Possible() const {
    const auto kind = static_cast<std::int32_t>(Game);
    if (kind < 0 || kind > 5 || TimeMs > MaxTimeMs || TileReached < 0) return false;
    if (TileCountGame(Game)) return TileReached <= MaxTiles;
    if (TileReached > 50) return false;
    // A completion-time game that counted reached its last tile, after some time.
    if (Completed) return TileReached == (Game == GameType::Reverse ? 1 : 50) && TimeMs > 0;
    return true;
}

std::int32_t Challenge::RightTaps() const {
    // Reverse counts down from 50, so tile 50 means one tap and tile 1 means all 50. Tile 0 stays
    // at 0 taps, where the subtraction would give 51.
    if (Game == GameType::Reverse) return TileReached == 0 ? 0 : 51 - TileReached;
    return TileReached;
}

std::string Challenge::ToBeat() const {
    if (!TileCountGame(Game) && Completed) return "TO BEAT: " + Seconds(TimeMs);
    return "TO BEAT: TILE " + NumberFormat::Integer(TileReached);
}

std::string Challenge::Outcome(const Challenge& mine) const {
    std::int64_t difference = 0; // > 0: mine is better
    std::string how;
    if (!TileCountGame(Game) && Completed && mine.Completed) {
        // Both times are widened to signed before subtracting, since unsigned ones would wrap when
        // mine is slower. With 23457 to beat, 22223 leaves 1234, shown as 1.234 s FASTER.
        difference = static_cast<std::int64_t>(TimeMs) - static_cast<std::int64_t>(mine.TimeMs);
        how = difference == 0 ? "THE SAME TIME" : Seconds(static_cast<std::uint32_t>(std::llabs(difference))) +
                                                      (difference > 0 ? " FASTER" : " SLOWER");
    } else {
        // Also reached when only one of the two games was completed. Taps are compared instead of
        // tiles because a lower tile is better in Reverse: 29 against 31 is 22 taps against 20, so
        // 2 TILES MORE.
        difference = static_cast<std::int64_t>(mine.RightTaps()) - RightTaps();
        how = difference == 0 ? "THE SAME TILE" : Tiles(std::llabs(difference)) + (difference > 0 ? " MORE" : " FEWER");
    }
    const char* verdict = difference > 0 ? "CHALLENGE BEATEN" : difference < 0 ? "CHALLENGE LOST" : "CHALLENGE TIED";
    return std::string(verdict) + "\n" + how;
}

} // namespace quorrel
