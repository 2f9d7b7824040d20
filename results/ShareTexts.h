// The subject and texts that go with a shared screenshot: one sentence per game for a result,
// one challenge for the records, each ending with where to get the game.
#pragma once
#include <cstdint>
#include <string>

#include "game/GameType.h"

namespace quorrel {

struct ShareTexts {
    static constexpr const char* Subject = "Quorrel";

    // The store-page address followed by the app's package identifier.
    static std::string StoreLink();

    // The result screen's text for `game`, played in `elapsedTime` seconds up to tile `tileReached`.
    // It does not depend on how the game ended or on the record.
    static std::string Result(GameType game, float elapsedTime, std::int32_t tileReached);

    // The highscores screen's text: the same whatever the records are (they are in the picture).
    static std::string Highscores();
};

} // namespace quorrel
