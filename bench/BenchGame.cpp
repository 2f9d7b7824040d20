// Setting the game up the way the executable does, minus the command line.
#include "BenchGame.h"

#include "app/GameApp.h"
#include "app/ScenarioSelector.h"
#include "engine/backends/sdl/HeadlessPresenter.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "game/GameType.h"
#include "game/Modes.h"

#include <cstdlib>
#include <filesystem>

using namespace quorrel;

namespace bench {

namespace {
// Makes a new, uniquely named folder: mkdtemp fills in the X's inside `pattern` itself, so the
// string returned is the finished path. Empty means it could not be made, which Open tests for.
std::string FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
} // namespace

// Every early return destroys the half-built `g`, so its destructor also removes the data folder
// when a later step fails.
std::unique_ptr<BenchGame> BenchGame::Open(bool window, std::string& error, const std::string& device) {
    std::unique_ptr<BenchGame> g(new BenchGame());
    g->window = window;
    g->dataDir = FreshFolder();
    if (g->dataDir.empty()) {
        error = "cannot make a data folder";
        return nullptr;
    }
    quorrel::Options o;
    o.Headless = !window;
    o.DataDir = g->dataDir;
    o.Offline = true;
    o.Seed = 1;
    o.Device = device;
    if (auto code = quorrel::ConfigurePlatform(o)) {
        error = "cannot set the platform up";
        return nullptr;
    }
    if (window) {
        engine::sdl::WindowOptions settings;
        settings.Sound = false; // a benchmark machine may have no sound device; mixing is not measured
        g->presenter = engine::sdl::CreateWindowPresenter(settings, &error);
    } else {
        g->presenter = engine::sdl::CreateHeadlessPresenter(&error);
        g->headless = dynamic_cast<engine::sdl::HeadlessPresenter*>(g->presenter.get());
    }
    if (!g->presenter) return nullptr;
    return g;
}

BenchGame::~BenchGame() {
    // The scenes' objects go first, while the presenter they were drawn with still exists.
    engine::World::Get().Clear();
    presenter.reset();
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

void BenchGame::Boot(int scene, const std::string& mode) {
    quorrel::Options o;
    o.Scene = scene;
    o.Mode = mode;
    // An empty or unknown mode leaves Modes::Mode as the previous Boot set it.
    if (!mode.empty())
        if (auto m = ParseGameType(mode, true)) Modes::Mode = *m;
    quorrel::BootFirstScene(o, presenter.get());
    if (PrepareLoaded) engine::sdl::PrepareLoadedScene(presenter.get());
}

void BenchGame::Step(float dt, bool draw) {
    // A closed window only asks to quit; the frame below still runs.
    if (window && !presenter->PollEvents()) engine::App::Quit();
    engine::FrameLoop::Step(dt, presenter.get(), draw);
    // Comes after the frame because a scene may load at its end: the preparation is then paid in
    // this Step, not the next.
    if (PrepareLoaded) engine::sdl::PrepareLoadedScene(presenter.get());
}

void BenchGame::Frames(int n, bool draw) {
    for (int i = 0; i < n; ++i) Step(1.0f / 60.0f, draw);
}

// A malformed selector and one that matches nothing both give null; the parser's message is
// dropped.
engine::SceneObject* BenchGame::Find(const std::string& selector) const {
    std::string error;
    auto s = quorrel::ScenarioSelector::Parse(selector, error);
    return s ? s->Find() : nullptr;
}

void BenchGame::QueueTap(engine::SceneObject* object) {
    // Null is ignored, so a caller may queue first and check the object afterwards. The centre is
    // worked out now, not when the frame takes the tap.
    if (object) engine::Input::QueueTap(object->ScreenRect().Center());
}

bool BenchGame::TapTile(int number, int frames, bool draw) {
    // Tiles show two digits: 7 is looked up as "07", 12 as "12".
    const std::string text = (number < 10 ? "0" : "") + std::to_string(number);
    engine::SceneObject* tile = Find("Board>text=" + text);
    if (!tile) return false;
    QueueTap(tile);
    // The tap is only queued until a frame runs; with `frames` 0 it waits for the caller's next
    // Step.
    Frames(frames, draw);
    return true;
}

} // namespace bench
