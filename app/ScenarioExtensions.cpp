// Scenario extensions of the other parts of the game: each adds one call here that registers
// its commands (ScenarioCommands::Register) and its dump members (DumpExtensions::AddPlatform).
#include "app/ScenarioExtensions.h"

#include "app/AdsScenario.h"
#include "app/HistoryScenario.h"
#include "app/NotesScenario.h"

namespace quorrel {

void InstallScenarioExtensions() {
    RegisterAdsScenario();
    RegisterHistoryScenario();
    RegisterNotesScenario();
}

} // namespace quorrel
