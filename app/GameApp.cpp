#include "app/GameApp.h"

#include "app/FrameLog.h"
#include "app/ScenarioRunner.h"
#include "app/Start.h"
#include "app/StopSignal.h"
#include "engine/backends/sdl/FramePacer.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/platform/App.h"
#include "app/SaveNotes.h"
#include "engine/platform/Capture.h"
#include "engine/platform/FileTarget.h"
#include "engine/platform/Http.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/core/Screen.h"
#include "game/ChallengeCode.h"
#include "game/Challenges.h"
#include "game/Deal.h"
#include "history/GameHistory.h"
#include "history/HistoryCsv.h"

#include <fstream>
#include <filesystem>
#include <functional>
#include <iostream>

namespace quorrel {

using namespace engine;

namespace {
constexpr const char* NoDataFolder =
    "neither XDG_DATA_HOME (an absolute path) nor HOME says where to keep the records; --data-dir DIR names a folder";
} // namespace

std::string DataFolder(const Options& o) { return o.DataDir.empty() ? Preferences::DefaultFolder() : o.DataDir; }

int ReportUnsaved(std::ostream& err) {
    int code = 0;
    if (!Preferences::Flush()) {
        err << "quorrel: the preferences could not be saved in " << Preferences::FilePath();
        if (!Preferences::NotSaving().empty()) err << " (" << Preferences::NotSaving() << ")";
        err << '\n';
        code = 1;
    }
    if (const std::int64_t lost = GameHistory::Unsaved(); lost > 0) {
        const std::string problem = GameHistory::Problem();
        err << "quorrel: " << lost << (lost == 1 ? " game" : " games") << " could not be kept in the history"
            << (problem.empty() ? std::string() : ": " + problem) << '\n';
        code = 1;
    }
    if (!Log::FileWritten()) {
        err << "quorrel: --log: the log could not be written to the end\n";
        code = 1;
    }
    return code;
}

std::optional<int> ConfigurePlatform(const Options& o) {
    if (!o.LogFile.empty()) {
        // Checked before it is opened: opening a FIFO would wait for a reader for ever.
        std::string refused = RefusedFileTarget(o.LogFile);
        if (refused.empty() && !Log::SetFile(o.LogFile)) refused = "cannot write \"" + o.LogFile + "\"";
        if (!refused.empty()) {
            std::cerr << "quorrel: --log: " << refused << '\n';
            return 2;
        }
    }
    if (!o.FrameLog.empty())
        if (const std::string refused = RefusedFileTarget(o.FrameLog); !refused.empty()) {
            std::cerr << "quorrel: --frame-log: " << refused << '\n';
            return 2;
        }
    if (!o.Device.empty() && !Screen::Use(o.Device)) {
        std::cerr << "quorrel: --device: unknown device \"" << o.Device << "\"\n";
        return 2;
    }
    Start::Platform(o.Platform);
    const std::string folder = DataFolder(o);
    if (folder.empty()) {
        std::cerr << "quorrel: " << NoDataFolder << '\n';
        return 2;
    }
    const bool own = Start::OpenPreferences(folder, true);
    Start::OpenHistory(folder, own);
    SaveNotes::Reset();
    // Without threads, the queued games are written one per frame.
    FrameLoop::AddFrameHook([] {
        GameHistory::Pump(1);
        SaveNotes::Poll();
    });
    // Checked when the command line was read.
    Start::Choices(o.Seed, o.Mode, o.Challenge);
    Start::Game(Start::AdsFrom(o));
    return std::nullopt;
}

void StepHeadless(const Options& o, Presenter* presenter) {
    FrameLoop::Step(o.FrameStep, presenter, o.Draw);
    Http::AwaitInFlight([] { return StopSignal::Received() != 0; });
}

void BootFirstScene(const Options& o, Presenter* presenter, bool headless) {
    // A challenge opens in its game's lobby, after the main menu's start-up as --scene 2 does.
    Start::FirstScene(o.Scene.value_or(o.Challenge.empty() ? 0 : 2), [&] {
        FrameLoop::Step(o.FrameStep, presenter, false);
        if (headless) Http::AwaitInFlight([] { return StopSignal::Received() != 0; });
    });
}

namespace {

// The end of a run: every save on disk, the frame timings written. Returns 1 when either failed
// (a headless run's caller counts on the file being there), else 0.
int Finish(const FrameLog& log) {
    Preferences::SaveIfDirty();
    Preferences::Flush(); // a clean end leaves every save on disk
    GameHistory::Close(); // waits for games still being written
    World::Get().Clear();
    int code = ReportUnsaved(std::cerr);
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
    sdl::PrepareLoadedScene(presenter.get());
    sdl::FramePacer pacer;
    FrameLog log(o.FrameLog);
    auto frame = [&] {
        const FrameTime dt = sdl::WaitForFrame(presenter.get(), pacer, Tweens::Count() > 0);
        log.Begin();
        if (!presenter->PollEvents()) App::Quit();
        FrameLoop::Step(dt, presenter.get(), true);
        sdl::PrepareLoadedScene(presenter.get()); // in the frame that loaded it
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
    const std::string folder = DataFolder(o);
    if (folder.empty()) {
        std::cerr << "quorrel: --export-history: " << NoDataFolder << '\n';
        return 2;
    }
    const auto history = std::filesystem::path(folder) / GameHistory::FileName;
    // The game's own files are never written over, under any name that leads to them.
    for (const std::filesystem::path& own : {history, std::filesystem::path(history.string() + "-wal"),
                                             std::filesystem::path(history.string() + "-shm"),
                                             std::filesystem::path(Preferences::FilePathIn(folder))}) {
        std::error_code ec;
        if (std::filesystem::equivalent(o.ExportHistory, own, ec)) {
            std::cerr << "quorrel: --export-history: \"" << o.ExportHistory << "\" is one of the game's own files\n";
            return 2;
        }
    }
    if (const std::string refused = RefusedFileTarget(o.ExportHistory); !refused.empty()) {
        std::cerr << "quorrel: --export-history: " << refused << '\n';
        return 2;
    }
    // Reading only: the export never creates, migrates nor sets aside a database. What goes
    // wrong is said in the one line below, not in the store's log lines as well.
    Log::SetEchoToStderr(false);
    HistoryStore store;
    std::string why;
    if (!store.OpenToRead(history.string(), why)) {
        std::cerr << "quorrel: --export-history: nothing to export: " << why << '\n';
        return 1;
    }
    const std::vector<GameRecord> games = store.All();
    const std::int64_t leftOut = store.Count() - static_cast<std::int64_t>(games.size());
    const std::string csv = HistoryCsv::Document(games);
    store.Close();
    if (leftOut > 0)
        std::cerr << "quorrel: --export-history: " << leftOut
                  << " rows that are no game of this game (an unknown name or ending) were left out\n";
    // A temporary file beside the target, renamed over it once whole: a failed export leaves an
    // earlier file at that path as it was.
    std::string error;
    if (!WriteWhole(o.ExportHistory, csv, error)) {
        std::cerr << "quorrel: --export-history: cannot write \"" << o.ExportHistory << "\" (" << error << ")\n";
        return 2;
    }
    return 0;
}

int RunGame(const Options& o) {
    // The engine's state for this run: it ends, and with it every thread and file, before main.
    engine::Runtime runtime;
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
