// The chosen game and the play status, kept for the whole run so every scene sees what the
// previous one decided, plus the facts other screens ask of the chosen game.
#pragma once
#include <string>

#include "engine/core/DumpValue.h"
#include "game/GameStaus.h"
#include "game/GameType.h"

namespace quorrel {

struct Modes {
    // Infinite until the game selection writes a choice: a play scene entered directly plays it.
    inline static GameType Mode = GameType::Infinite;
    inline static GameStaus Staus = GameStaus::Menu;

    // Heading of the mode menu and the result screen; "DEFAULT" (and a logged "Title Error")
    // for a value that is not one of the six games.
    static std::string GameTitle();
    // Timed and Infinite: played against a clock, their record is the highest tile reached.
    static bool TimeBasedGame();
    // Infinite, Roman and Mirror: played on free tries.
    static bool AdBasedGames();

    // What a state dump shows of the store.
    static engine::DumpValue Describe();

    // Test aid: puts Mode and Staus back to their values at program start.
    static void ResetForTests();
};

} // namespace quorrel
