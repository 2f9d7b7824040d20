// What random play knows of the game beyond the engine: the simulated world it may change (network,
// advertisements) and the game's static stores it checks. Kept apart so the driver stays generic.
#pragma once
#include "app/Options.h"

#include "engine/core/Math.h"

#include <optional>
#include <random>
#include <string>

namespace monkey_hooks {

// Called once after the platform is configured, before the first scene.
void Prepare(const quorrel::Options& options);
// The process ended (quit) and starts again: static stores back to their start values.
void RestartProcessState();
// Changes the simulated world (network, advertisements); returns what it did.
std::string WorldEvent(std::mt19937_64& rng);
// Where a player who knows the board would tap next (the tile showing the number to tap), if a
// game is on the screen.
std::optional<engine::Vec2> RightTap();
// Empty when every store holds a value in its range, else what is wrong.
std::string CheckStores();

} // namespace monkey_hooks
