// The commands a scenario script may use, by name. Built-in commands are installed first; other
// parts of the game register theirs (see ScenarioExtensions.cpp).
#pragma once
#include "app/ScenarioContext.h"
#include "app/ScenarioScript.h"

#include <functional>
#include <string>

namespace quorrel {

struct ScenarioCommand {
    // Checks a line before anything runs: an empty string when it is well formed, else what is
    // wrong (the script then exits 2). Leave empty to accept any words.
    std::function<std::string(const ScenarioLine&)> Check;
    std::function<void(ScenarioContext&, const ScenarioLine&)> Run;
    // The command only sets up the simulated world (network, ads): at the head of a script it
    // runs before the first scene loads.
    bool SetsUpWorld = false;
};

class ScenarioCommands {
public:
    static void Register(const std::string& name, ScenarioCommand command);
    static const ScenarioCommand* Find(const std::string& name);
    // Installs the built-in commands and the extensions, once.
    static void EnsureInstalled();

    // Checks for the usual shapes of a line, for use in ScenarioCommand::Check.
    static std::string CheckCount(const ScenarioLine& line, std::size_t min, std::size_t max, const char* usage);
};

} // namespace quorrel
