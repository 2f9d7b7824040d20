#include "app/GameApp.h"

#include "app/AdsScenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "game/GameType.h"
#include "game/Modes.h"
#include "scenes/Scenes.h"

#include <iostream>

namespace quorrel {

using namespace engine;

std::optional<int> ConfigurePlatform(const Options& o) {
    if (!o.LogFile.empty()) Log::SetFile(o.LogFile);
    if (!o.Device.empty() && !Screen::Use(o.Device)) {
        std::cerr << "quorrel: --device: unknown device \"" << o.Device << "\"\n";
        return 2;
    }
    App::SetPlatform(o.Platform == "android" ? PlatformKind::Android : PlatformKind::Desktop);
    Preferences::Open(o.DataDir.empty() ? Preferences::DefaultFolder() : o.DataDir);
    if (o.Seed) Random::Seed(*o.Seed);
    if (!o.Mode.empty())
        if (auto m = ParseGameType(o.Mode, true)) Modes::Mode = *m;
    RegisterScenes();
    ConfigureAds(o);
    return std::nullopt;
}

void BootFirstScene(const Options& o, Presenter* presenter) {
    FrameLoop::Boot(0);
    const int first = o.Scene.value_or(0);
    if (first == 0) return;
    World::Get().LoadScene(first);
    FrameLoop::Step(o.FrameStep, presenter, false);
}

namespace {

int Finish() {
    Preferences::SaveIfDirty();
    World::Get().Clear();
    return 0;
}

int RunHeadless(const Options& o) {
    BootFirstScene(o, nullptr);
    for (int i = 0; i < o.Frames && !App::QuitRequested(); ++i) FrameLoop::Step(o.FrameStep, nullptr, false);
    return Finish();
}

} // namespace

int RunGame(const Options& o) {
    // A script checks itself before the platform is touched, so a malformed one runs nothing.
    if (!o.Script.empty()) return RunScenarioFile(o);
    if (auto code = ConfigurePlatform(o)) return *code;
    // The window arrives with the drawing backend; until then every run is headless.
    return RunHeadless(o);
}

} // namespace quorrel
