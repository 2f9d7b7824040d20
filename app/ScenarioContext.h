// What a scenario command may do while a script runs: let frames pass, select objects, report a
// failed expectation (the run goes on and exits 1) or stop the run with an error (exit 1).
#pragma once
#include "app/Options.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine { class SceneObject; }

namespace quorrel {

// Thrown by a command that cannot go on (nothing matches a tap, a file cannot be written);
// the runner prints it with the line and ends the run with status 1.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScenarioContext {
public:
    virtual ~ScenarioContext() = default;
    // Runs n frames of the headless step (none once the game has quit).
    virtual void RunFrames(std::int64_t n) = 0;
    // Runs frames until at least `seconds` of game time have passed.
    virtual void RunSeconds(double seconds) = 0;
    // The selected object: the first match in depth-first order that is active in the hierarchy
    // with a non-zero rectangle; with `anyState`, a hidden match is taken when no visible one exists.
    // Throws ScenarioError on a malformed selector; nullptr when nothing matches.
    virtual engine::SceneObject* Select(const std::string& selector, bool anyState) = 0;
    // A failed check: printed with the line, the run goes on and ends with status 1.
    virtual void Fail(const std::string& message) = 0;
    // Whether the first scene has been loaded (false while the head of the script sets up the world).
    virtual bool Booted() const = 0;
    virtual const Options& Opts() const = 0;
};

} // namespace quorrel
