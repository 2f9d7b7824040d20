// The commands every scenario script has: time, input, dumps, screenshots and checks, plus the
// reserved names that later parts of the game fill in.
#pragma once

namespace quorrel {

void RegisterBuiltinScenarioCommands();

} // namespace quorrel
