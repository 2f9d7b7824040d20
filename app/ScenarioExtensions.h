// The one place where other parts of the game plug their scenario commands and dump members in.
#pragma once

namespace quorrel {

// Called by the start and by the script reader; the first call installs. Each part adds one line
// to it.
void InstallScenarioExtensions();

} // namespace quorrel
