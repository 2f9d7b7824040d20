// The play status that the scenes hand on to one another; the spelling is part of the game's
// bound vocabulary and stays as it is.
#pragma once
#include <cstdint>

namespace quorrel {

enum class GameStaus : std::int32_t {
    Menu = 0,      // outside a game
    Playing = 1,   // a game is set up or running, also while paused or counting down
    GameOver = 2,  // the game has ended; its end animation and the result screen follow
    Highscore = 3, // declared for completeness; nothing sets it
};

// The status's name as the game spells it.
inline const char* GameStausName(GameStaus s) {
    switch (s) {
    case GameStaus::Menu: return "Menu";
    case GameStaus::Playing: return "Playing";
    case GameStaus::GameOver: return "GameOver";
    case GameStaus::Highscore: return "Highscore";
    }
    return "?";
}

} // namespace quorrel
