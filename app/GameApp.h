// Sets the platform up from the command line and runs the game: in a window, headless for a
// number of frames, or headless under a scenario script.
#pragma once
#include "app/Options.h"

namespace quorrel {

// Applies the options to the engine's services (data folder, log, device, platform, seed).
// Returns an exit code when the options cannot be applied.
std::optional<int> ConfigurePlatform(const Options& options);
int RunGame(const Options& options);

} // namespace quorrel
