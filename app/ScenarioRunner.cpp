// The scenario runner: the script's world set-up, the first scene, then one line after another.
#include "app/ScenarioRunner.h"

#include "app/GameApp.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioSelector.h"
#include "app/StopSignal.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/core/Time.h"
#include "history/GameHistory.h"

#include <cmath>
#include <fstream>
#include <iostream>

namespace quorrel {

ScenarioRunner::ScenarioRunner(const Options& options, engine::Presenter* presenter, std::ostream& err,
                               std::string scriptName)
    : options(options), presenter(presenter), err(err), scriptName(std::move(scriptName)) {}

std::int64_t ScenarioRunner::FramesFor(double seconds, float step) {
    if (seconds <= 0) return 0;
    // The small allowance keeps 0.5 s at 1/60 s a frame at 30 frames despite rounding.
    const double frames = std::ceil(seconds / static_cast<double>(step) - 1e-6);
    if (!(frames < ScenarioScript::MaxCountableFrames))
        throw ScenarioError("a wait of " + std::to_string(seconds) + " s is too long to count in frames");
    return static_cast<std::int64_t>(frames);
}

void ScenarioRunner::RunFrames(std::int64_t n) {
    // Once the game has quit, its time stands still; the rest of the script can still look at it.
    // A signal ends the run at the end of the frame under way.
    for (std::int64_t i = 0; i < n && !engine::App::QuitRequested() && !StopSignal::Received(); ++i)
        StepHeadless(options, presenter);
}

void ScenarioRunner::RunSeconds(double seconds) { RunFrames(FramesFor(seconds, options.FrameStep)); }

engine::SceneObject* ScenarioRunner::Select(const std::string& selector, bool anyState) {
    std::string error;
    auto sel = ScenarioSelector::Parse(selector, error);
    if (!sel) throw ScenarioError(error);
    return anyState ? sel->FindAnyState() : sel->Find();
}

void ScenarioRunner::Fail(const std::string& message) {
    failed = true;
    err << ScenarioScript::OneLine(scriptName + ":" + std::to_string(currentLine) + ": " + message) << '\n';
}

bool ScenarioRunner::RunLine(const ScenarioLine& line) {
    currentLine = line.Number;
    const ScenarioCommand* command = ScenarioCommands::Find(line.Command);
    try {
        if (command && command->Run) command->Run(*this, line);
        return !StopSignal::Received();
    } catch (const std::exception& e) {
        // A command cut short by a signal has nothing to report: the run just stops.
        if (StopSignal::Received()) return false;
        err << ScenarioScript::OneLine(scriptName + ":" + std::to_string(line.Number) + ": " + e.what()) << '\n';
    }
    failed = true;
    return false;
}

int ScenarioRunner::Run(const ScenarioScript& script) {
    std::size_t head = 0;
    // The head of the script that only sets up the simulated world goes before the first scene.
    for (; head < script.Lines.size(); ++head) {
        const ScenarioCommand* c = ScenarioCommands::Find(script.Lines[head].Command);
        if (!c || !c->SetsUpWorld) break;
        if (!RunLine(script.Lines[head])) return StopSignal::Received() ? StopSignal::ExitStatus() : 1;
    }
    BootFirstScene(options, presenter, true);
    booted = true;
    for (std::size_t i = head; i < script.Lines.size() && !StopSignal::Received(); ++i)
        if (!RunLine(script.Lines[i])) break;
    // Stopped by Ctrl-C or SIGTERM: 130 or 143, after the same save as a clean end.
    if (StopSignal::Received()) return StopSignal::ExitStatus();
    return failed ? 1 : 0;
}

int RunScenario(const Options& options, std::istream& in, const std::string& scriptName,
                const PresenterFactory& makePresenter, std::ostream& err) {
    ScenarioScript script;
    std::string error;
    if (!ScenarioScript::Parse(in, scriptName, script, error)) {
        err << "quorrel: " << error << '\n';
        return 2;
    }
    // Without --seed a run still repeats itself exactly.
    if (!options.Seed) engine::Random::Seed(0);
    // The games' start and end times follow game time from a fixed moment, so a run repeats exactly.
    GameHistory::SetClock([] { return ScenarioEpochMs + static_cast<std::int64_t>(engine::Time::Now() * 1000.0); });
    if (auto code = ConfigurePlatform(options)) return *code;
    std::unique_ptr<engine::Presenter> presenter = makePresenter ? makePresenter() : nullptr;
    int status = ScenarioRunner(options, presenter.get(), err, scriptName).Run(script);
    engine::Preferences::SaveIfDirty();
    engine::Preferences::Flush();
    GameHistory::Close();
    // A script's world ends in its files: a run that could not keep them did not succeed.
    if (ReportUnsaved(err) != 0 && status == 0) status = 1;
    GameHistory::SetClock(nullptr);
    engine::World::Get().Clear();
    return status;
}

int RunScenarioFile(const Options& options) {
    std::ifstream in(options.Script, std::ios::binary);
    if (!in) {
        std::cerr << "quorrel: --script: cannot read \"" << options.Script << "\"\n";
        return 2;
    }
    auto makePresenter = []() -> std::unique_ptr<engine::Presenter> {
        std::string error;
        auto presenter = engine::sdl::CreateHeadlessPresenter(&error);
        // The run goes on without pictures; a screenshot then says there is nothing to capture from.
        if (!presenter) engine::Log::Error("No headless drawing: " + error);
        // After SDL has started (it would take the signals over for a window that is not there).
        StopSignal::Install();
        return presenter;
    };
    return RunScenario(options, in, options.Script, makePresenter, std::cerr);
}

} // namespace quorrel
