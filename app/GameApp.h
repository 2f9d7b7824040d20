// Sets the platform up from the command line and runs the game: in a window, headless for a
// number of frames, or headless under a scenario script.
#pragma once
#include "app/Options.h"

#include <ostream>
#include <string>

namespace engine { class Presenter; }

namespace quorrel {

// The start of a desktop or headless run from the command line: the log and the device, then the
// steps every main shares (app/Start.h): the platform, the data folder, the history, the player's
// choices, the game. Returns an exit code when the options cannot be applied.
std::optional<int> ConfigurePlatform(const Options& options);
int RunGame(const Options& options);
// The data folder the options name, or the player's default; empty when there is none.
std::string DataFolder(const Options& options);
// At the end of a run, after the last save and the history's close: says on `err` what was not
// kept (the preferences, games of the history, the log) and returns 1, or 0 when all was kept.
int ReportUnsaved(std::ostream& err);
// Loads the first scene. A player's start is always scene 0; with --scene N the main menu runs
// for one frame first and N loads at its end, so every scene starts from what a player's start
// leaves behind (switches, status, free tries, the ad service).
// `headless` runs that frame as StepHeadless does.
void BootFirstScene(const Options& options, engine::Presenter* presenter, bool headless = false);
// One frame of a headless run: the frame, then a wait for the network requests in flight (each
// up to its own timeout), so a reply reaches the game at the same frame on any machine, as a
// capture in flight does. Ctrl-C or SIGTERM ends the wait.
void StepHeadless(const Options& options, engine::Presenter* presenter);

} // namespace quorrel
