// The command registry of scenario scripts.
#include "app/ScenarioCommands.h"

#include "app/ScenarioBuiltins.h"
#include "app/ScenarioExtensions.h"

#include <map>

namespace quorrel {

namespace {
// Keeps the commands by name in one table that registration fills and that parser and runner
// search. EnsureInstalled has to run before the first Find, which ScenarioScript::Parse sees to.
// The table is made on first use, so it exists however early Register is called.
std::map<std::string, ScenarioCommand>& Table() {
    static std::map<std::string, ScenarioCommand> table;
    return table;
}
} // namespace

void ScenarioCommands::Register(const std::string& name, ScenarioCommand command) {
    // A name registered again replaces the earlier command.
    Table()[name] = std::move(command);
}

const ScenarioCommand* ScenarioCommands::Find(const std::string& name) {
    auto it = Table().find(name);
    // The pointer stays valid while more commands are added, since map entries do not move.
    return it == Table().end() ? nullptr : &it->second;
}

void ScenarioCommands::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    // Set before the calls, so a nested call returns at once.
    installed = true;
    // Built-ins go first, so an extension that uses the same name wins.
    RegisterBuiltinScenarioCommands();
    InstallScenarioExtensions();
}

std::string ScenarioCommands::CheckCount(const ScenarioLine& line, std::size_t min, std::size_t max,
                                         const char* usage) {
    std::size_t n = line.Args.size();
    if (n < min || n > max) return std::string("expected ") + usage;
    return {};
}

} // namespace quorrel
