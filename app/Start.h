// The start every main shares: the desktop's window, its headless runs and scenario scripts, and
// the browser. A main makes the run's engine::Runtime first, then takes these steps in this
// order; what each adds of its own is only what its platform has
// (a window or a headless surface and the command line; the browser's viewport, its storage and
// one step per animation frame). docs/architecture.md has the table of who does what.
#pragma once
#include "lobby/AdsSetUp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quorrel {

struct Options;

struct Start {
    // 1. The platform the game believes it runs on ("android", else the desktop), and whether a
    //    back button of the device's own (a browser's) acts as the phone's back key.
    static void Platform(const std::string& name, bool backButton = false);
    // 2. The preferences in `folder`. With `lock` the folder is held for as long as the run
    //    lasts: a second copy of the game on it plays, but saves nothing (its records and
    //    counters, read before the first copy's latest games, would undo them). True when this
    //    run writes the folder.
    static bool OpenPreferences(const std::string& folder, bool lock);
    // 3. The games' history beside them; a run that does not write the folder only reads it.
    static void OpenHistory(const std::string& folder, bool writes);
    // 4. The player's choices: the shared generator's seed, the chosen game (a name, ignoring
    //    case), a friend's challenge (its code or link, already checked).
    static void Choices(std::optional<std::uint64_t> seed, const std::string& mode, const std::string& challenge);
    // 5. The game: its scenes, its advertisements (the SDK's answers, the network, the probe),
    //    and the scenario commands and dump members of its parts.
    static void Game(const AdsSetUp& ads);
    // 6. The first scene: the main menu (its Awake runs now). With `then` other than 0 (a
    //    --scene, a challenge's lobby) the menu runs one frame (`frame` runs it) and `then` loads
    //    at its end, so every scene starts from what a player's start leaves behind.
    static void FirstScene(int then, const std::function<void()>& frame);

    // The advertisements as the command line sets them up.
    static AdsSetUp AdsFrom(const Options& options);
};

} // namespace quorrel
