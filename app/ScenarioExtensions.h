// The one place where other parts of the game plug their scenario commands and dump members in.
#pragma once

namespace quorrel {

// Called once, after the built-in commands are installed. Each part adds one line to it.
void InstallScenarioExtensions();

} // namespace quorrel
