#include "app/GameApp.h"

#include "app/AdsScenario.h"
#include "app/FrameLog.h"
#include "app/ScenarioRunner.h"
#include "app/StopSignal.h"
#include "engine/backends/sdl/FramePacer.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Capture.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "game/ChallengeCode.h"
#include "game/Challenges.h"
#include "game/Deal.h"
#include "game/GameType.h"
#include "game/Modes.h"
#include "history/GameHistory.h"
#include "history/HistoryCsv.h"
#include "scenes/Scenes.h"

#include <fstream>
#include <filesystem>
#include <functional>
#include <iostream>

namespace quorrel {

using namespace engine;

std::optional<int> ConfigurePlatform(const Options& o) {
    if (!o.LogFile.empty() && !Log::SetFile(o.LogFile)) {
        std::cerr << "quorrel: --log: cannot write \"" << o.LogFile << "\"\n";
        return 2;
    }
    if (!o.Device.empty() && !Screen::Use(o.Device)) {
        std::cerr << "quorrel: --device: unknown device \"" << o.Device << "\"\n";
        return 2;
    }
    App::SetPlatform(o.Platform == "android" ? PlatformKind::Android : PlatformKind::Desktop);
    const std::string folder = o.DataDir.empty() ? Preferences::DefaultFolder() : o.DataDir;
    Preferences::Open(folder);
    GameHistory::Open(folder);
    // Without threads, the queued games are written one per frame.
    FrameLoop::AddFrameHook([] { GameHistory::Pump(1); });
    if (o.Seed) Random::Seed(*o.Seed);
    if (!o.Mode.empty())
        if (auto m = ParseGameType(o.Mode, true)) Modes::Mode = *m;
    // Checked when the command line was read; its game is the chosen one.
    if (!o.Challenge.empty())
        if (const auto read = ChallengeCode::FromText(o.Challenge); read.Value) Challenges::Accept(*read.Value);
    RegisterScenes();
    ConfigureAds(o);
    return std::nullopt;
}

void StepHeadless(const Options& o, Presenter* presenter) {
    FrameLoop::Step(o.FrameStep, presenter, o.Draw);
    Http::AwaitInFlight([] { return StopSignal::Received() != 0; });
}

void BootFirstScene(const Options& o, Presenter* presenter, bool headless) {
    FrameLoop::Boot(0);
    // A challenge opens in its game's lobby, after the main menu's start-up as --scene 2 does.
    const int first = o.Scene.value_or(o.Challenge.empty() ? 0 : 2);
    if (first == 0) return;
    World::Get().LoadScene(first);
    FrameLoop::Step(o.FrameStep, presenter, false);
    if (headless) Http::AwaitInFlight([] { return StopSignal::Received() != 0; });
}

namespace {

// The end of a run: every save on disk, the frame timings written. Returns 1 when either failed
// (a headless run's caller counts on the file being there), else 0.
int Finish(const FrameLog& log) {
    Preferences::SaveIfDirty();
    const bool saved = Preferences::Flush(); // a clean end leaves every save on disk
    GameHistory::Close(); // waits for games still being written
    World::Get().Clear();
    int code = 0;
    if (!saved) {
        std::cerr << "quorrel: the preferences could not be saved in " << Preferences::FilePath() << '\n';
        code = 1;
    }
    if (!log.Write()) {
        std::cerr << "quorrel: --frame-log: cannot write the frame timings to \"" << log.Path() << "\"\n";
        code = 1;
    }
    return code;
}

// Asks for a capture and runs frames until it is written (or the run ends). 0 when written.
int TakeScreenshot(const std::string& path, const std::function<bool()>& frame) {
    bool done = false, ok = false;
    std::string error;
    // As a script's `screenshot`, the capture may go into folders named for the first time.
    if (const auto parent = std::filesystem::path(path).parent_path(); !parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            std::cerr << "quorrel: --screenshot: cannot make the folder \"" << parent.string() << "\": " << ec.message() << '\n';
            return 1;
        }
    }
    Capture::RequestPng(path, [&](bool written, const std::string& why) {
        done = true;
        ok = written;
        error = why;
    });
    for (int i = 0; i < 600 && !done && frame(); ++i) {}
    if (!done && StopSignal::Received()) return 1; // stopped: the signal's status says so
    if (!done) error = "the run ended before the capture was written";
    if (ok) return 0;
    std::cerr << "quorrel: --screenshot: " << error << '\n';
    return 1;
}

int RunHeadless(const Options& o) {
    std::string error;
    auto presenter = sdl::CreateHeadlessPresenter(&error);
    if (!presenter) {
        std::cerr << "quorrel: " << error << '\n';
        return 1;
    }
    StopSignal::Install();
    BootFirstScene(o, presenter.get(), true);
    FrameLog log(o.FrameLog);
    auto frame = [&] {
        log.Begin();
        StepHeadless(o, presenter.get());
        log.End();
        return !App::QuitRequested() && !StopSignal::Received();
    };
    for (int i = 0; i < o.Frames && frame(); ++i) {}
    int code = o.Screenshot.empty() || StopSignal::Received() ? 0 : TakeScreenshot(o.Screenshot, frame);
    if (Finish(log) != 0 && code == 0) code = 1;
    // Stopped by a signal: saved as a clean quit saves, and the status says why it ended.
    if (StopSignal::Received()) code = StopSignal::ExitStatus();
    return code;
}

// The desktop window, paced at 60 frames a second; closing it quits like the game's own exit.
int RunWindow(const Options& o) {
    sdl::WindowOptions settings;
    settings.WindowHeight = o.WindowHeight;
    std::string error;
    auto presenter = sdl::CreateWindowPresenter(settings, &error);
    if (!presenter) {
        std::cerr << "quorrel: " << error << " (--headless runs without a display)\n";
        return 1;
    }
    BootFirstScene(o, presenter.get());
    sdl::FramePacer pacer;
    FrameLog log(o.FrameLog);
    auto frame = [&] {
        const float dt = pacer.Wait();
        log.Begin();
        if (!presenter->PollEvents()) App::Quit();
        FrameLoop::Step(dt, presenter.get(), true);
        log.End();
        return !App::QuitRequested();
    };
    int code = 0;
    if (o.Screenshot.empty()) {
        while (frame()) {}
    } else {
        for (int i = 0; i < o.Frames && frame(); ++i) {}
        code = TakeScreenshot(o.Screenshot, frame);
    }
    if (Finish(log) != 0 && code == 0) code = 1;
    return code;
}

} // namespace

int ExportHistory(const Options& o) {
    const std::string folder = o.DataDir.empty() ? Preferences::DefaultFolder() : o.DataDir;
    GameHistory::Open(folder);
    const std::string csv = HistoryCsv::Document(GameHistory::All());
    GameHistory::Close();
    std::ofstream out(o.ExportHistory, std::ios::binary | std::ios::trunc);
    if (out) out << csv;
    if (out) out.close();
    if (!out) {
        std::cerr << "quorrel: --export-history: cannot write \"" << o.ExportHistory << "\"\n";
        return 2;
    }
    return 0;
}

int RunGame(const Options& o) {
    if (!o.ExportHistory.empty()) return ExportHistory(o);
    if (o.DealTable) {
        std::cout << Deal::Table();
        return std::cout ? 0 : 1;
    }
    // A script checks itself before the platform is touched, so a malformed one runs nothing.
    if (!o.Script.empty()) return RunScenarioFile(o);
    if (!o.Headless) sdl::PrepareWindowStart(); // before the platform's threads start
    if (auto code = ConfigurePlatform(o)) return *code;
    return o.Headless ? RunHeadless(o) : RunWindow(o);
}

} // namespace quorrel
