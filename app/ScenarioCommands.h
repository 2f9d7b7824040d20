// The commands a scenario script may use, by name. Built-in commands and the reserved names are
// installed first; other parts of the game register theirs (see ScenarioExtensions.cpp), and a
// registration replaces a reserved placeholder of the same name.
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
    // Installs the built-in commands, the reserved placeholders and the extensions, once.
    static void EnsureInstalled();

    // Checks for the usual shapes of a line, for use in ScenarioCommand::Check.
    static std::string CheckCount(const ScenarioLine& line, std::size_t min, std::size_t max, const char* usage);
    // A command whose name is reserved for a later part of the game: any use is a malformed line.
    static ScenarioCommand NotAvailableYet(const std::string& what);

private:
    static void RegisterIfAbsent(const std::string& name, ScenarioCommand command);
    friend void RegisterBuiltinScenarioCommands();
};

} // namespace quorrel
