// The commands every scenario script has: time, input, dumps, screenshots and checks.
#pragma once

namespace quorrel {

void RegisterBuiltinScenarioCommands();

} // namespace quorrel
