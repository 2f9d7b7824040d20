// What random play knows of the game beyond the engine: the simulated world it may change (network,
// advertisements) and the game's static stores it checks. Kept apart so the driver stays generic.
#pragma once
#include "app/Options.h"

#include "engine/core/Math.h"

#include <optional>
#include <random>
#include <string>

namespace quorrel {

namespace monkey_hooks {

// Called before the platform is configured: the loopback probe server answers the game's
// connectivity probe, so no request leaves the machine and a replay never depends on a network.
void PrepareOptions(quorrel::Options& options);
// Called once after the platform is configured, before the first scene.
void Prepare(const quorrel::Options& options);
// Called when the run ends.
void Finish();
// The process ended (quit) and starts again: static stores back to their start values.
void RestartProcessState();
// A quit could not save (a planted full disk): the records are what the file holds again.
void ForgetUnsavedRecords();
// Changes the simulated world (network, advertisements); returns what it did.
std::string WorldEvent(std::mt19937_64& rng);
// Where a player who knows the board would tap next (the tile showing the number to tap), if a
// game is on the screen.
std::optional<engine::Vec2> RightTap();
// A tile that does not show the number to tap next, if a game is on the screen.
std::optional<engine::Vec2> WrongTap(std::mt19937_64& rng);
// The result screen's play-again button, if it is on the screen: a player who has just
// finished a game often plays the same one again, which is how a record gets beaten or not.
std::optional<engine::Vec2> PlayAgain();
// Tells one game from the next (the play scene's controller), null when none is on the screen.
const void* CurrentGame();
// True while a game is being played (the monkey then plays it more as a player would).
bool Playing();
// Empty when every store holds a value in its range, else what is wrong.
std::string CheckStores();
// After every event: each stored record against the games the run has seen end. A record may only
// change to the score of a game that has just ended properly and beaten it; a game that ended
// properly with a better score must have left its record. Empty when all is well.
std::string CheckRecords();
// Games seen to end, by game and ending, for the summary line.
std::string GamesSummary();
// Error-level log lines that the monkey causes on purpose (none so far).
bool ExpectedError(const std::string& line);

} // namespace monkey_hooks

} // namespace quorrel
