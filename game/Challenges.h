// The challenge the player has open, and the seed of the last game dealt: what passes between
// the lobby, the play scene and the result screen (static, as the game's other stores).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/Challenge.h"

namespace quorrel {

struct Challenges {
    // The challenge opened from a link: its game's lobby shows it and PLAY deals its board, for
    // as long as the player stays with that game (picking a game on the selection ends it).
    inline static std::optional<Challenge> Open;
    // The challenge the last finished game was played against, if it was.
    inline static std::optional<Challenge> Played;
    // The seed the last game's board was dealt from.
    inline static std::uint64_t LastSeed = 0;

    // Opens `challenge`: its game becomes the chosen game.
    static void Accept(const Challenge& challenge);
    // The challenge the next game of `game` is played against, if one is open for it.
    static std::optional<Challenge> For(GameType game);
    // The link that opens `challenge`: the game's web page with the code in its query.
    static std::string Link(const Challenge& challenge);

    static void ResetForTests();
};

} // namespace quorrel
