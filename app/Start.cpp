/*
 * Start-up steps that configure the platform, open the preferences and history, register scenes
 * and scenario commands, apply the player's choices and boot the first scene. Each step passes its
 * settings to engine or game-wide state and keeps none here.
 */
#include "app/Start.h"

#include "app/Options.h"
#include "app/ScenarioExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/FrameLoop.h"
#include "game/ChallengeCode.h"
#include "game/Challenges.h"
#include "game/GameType.h"
#include "game/Modes.h"
#include "history/GameHistory.h"
#include "scenes/Scenes.h"

namespace quorrel {

using namespace engine;

// Any name but "android" gives the desktop; a false `backButton` leaves the back key setting as it
// was.
void Start::Platform(const std::string& name, bool backButton) {
    App::SetPlatform(name == "android" ? PlatformKind::Android : PlatformKind::Desktop);
    if (backButton) App::SetBackKey(true);
}

bool Start::OpenPreferences(const std::string& folder, bool lock) {
    Preferences::Open(folder);
    if (!lock) return true;
    std::string held;
    // On failure `held` carries the reason, used for both the log and StopSaving; the preferences
    // stay open, and false tells the caller that this run saves nothing.
    if (DataFolderLock::Acquire(folder, held)) return true;
    Log::Error("Not saving: " + held + "; this run keeps no records, settings or history");
    Preferences::StopSaving(held);
    return false;
}

void Start::OpenHistory(const std::string& folder, bool writes) {
    GameHistory::Open(folder, GameHistory::DefaultWriter(), writes);
}

void Start::Game(const AdsSetUp& ads) {
    RegisterScenes();
    ads.Apply();
    InstallScenarioExtensions();
}

void Start::Choices(std::optional<std::uint64_t> seed, const std::string& mode, const std::string& challenge) {
    // Without a seed the generator is left untouched; a seed of 0 still counts as given.
    if (seed) Random::Seed(*seed);
    if (!mode.empty())
        if (auto m = ParseGameType(mode, true)) Modes::Mode = *m;
    // Its game is the chosen one.
    if (!challenge.empty())
        if (const auto read = ChallengeCode::FromText(challenge); read.Value) Challenges::Accept(*read.Value);
}

// Scene 0 boots even when another is wanted: with `then` = 3, 0 boots, 3 loads, then `frame` runs
// once, so it must not be empty unless `then` is 0.
void Start::FirstScene(int then, const std::function<void()>& frame) {
    FrameLoop::Boot(0);
    if (then == 0) return;
    World::Get().LoadScene(then);
    frame();
}

AdsSetUp Start::AdsFrom(const Options& o) {
    AdsSetUp ads;
    ads.Fill = o.Ads;
    ads.LoadSeconds = o.AdsLatency;
    ads.Offline = o.Offline;
    ads.ProbeUrl = o.ProbeUrl;
    return ads;
}

} // namespace quorrel
