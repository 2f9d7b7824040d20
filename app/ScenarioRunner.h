// Runs a scenario script against the game headless: the lines at its head that only set up the
// simulated world run first, then the first scene loads and the rest runs line by line. Frames are
// drawn only when something looks at them (a screenshot, a capture the game makes, or --draw).
//
// Exit status: 0 when the script ran and every expectation held; 1 when an expectation failed or a
// command could not go on (the run stops there); 2 when the script is malformed (nothing runs).
#pragma once
#include "app/Options.h"
#include "app/ScenarioContext.h"
#include "app/ScenarioScript.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine { class Presenter; }

namespace quorrel {

// Where a scenario run's wall clock starts (2026-03-14 09:30:00 UTC): the games' history takes its
// dates from it plus game time.
inline constexpr std::int64_t ScenarioEpochMs = 1773480600000;

class ScenarioRunner final : public ScenarioContext {
public:
    // `presenter` draws headless frames when asked; without one, screenshots fail with an error.
    ScenarioRunner(const Options& options, engine::Presenter* presenter, std::ostream& err, std::string scriptName);

    // Runs a checked script on a configured platform; returns the exit status (0 or 1).
    int Run(const ScenarioScript& script);

    void RunFrames(std::int64_t n) override;
    void RunSeconds(double seconds) override;
    engine::SceneObject* Select(const std::string& selector, bool anyState) override;
    void Fail(const std::string& message) override;
    bool Booted() const override { return booted; }
    const Options& Opts() const override { return options; }

    // Frames that make up `seconds` at `step` per frame (a whole wait, never a frame short).
    static std::int64_t FramesFor(double seconds, float step);

private:
    bool RunLine(const ScenarioLine& line);

    const Options& options;
    engine::Presenter* presenter;
    std::ostream& err;
    std::string scriptName;
    int currentLine = 0;
    bool booted = false;
    bool failed = false;
};

// Makes the headless presenter once the platform is configured (the screen size is known);
// may give null, and may be empty for runs that never draw.
using PresenterFactory = std::function<std::unique_ptr<engine::Presenter>()>;

// The whole run from a stream: checks the script (2 on a malformed one), configures the platform
// from the options (ConfigurePlatform), makes the presenter, runs, and clears the world afterwards.
int RunScenario(const Options& options, std::istream& script, const std::string& scriptName,
                const PresenterFactory& makePresenter, std::ostream& err);
// `quorrel --script FILE`: RunScenario on the file, with the headless drawing where it exists.
int RunScenarioFile(const Options& options);

} // namespace quorrel
