// Scenario extensions of the other parts of the game: each adds one call here that registers
// its commands (ScenarioCommands::Register) and its dump members (DumpExtensions::AddPlatform).
#include "app/ScenarioExtensions.h"

#include "app/AdsScenario.h"
#include "app/HistoryScenario.h"
#include "app/NotesScenario.h"

namespace quorrel {

void InstallScenarioExtensions() {
    static bool installed = false; // the start and the script reader both ask
    if (installed) return;
    installed = true;
    RegisterAdsScenario();
    RegisterHistoryScenario();
    RegisterNotesScenario();
}

} // namespace quorrel
