// Scenario glue of the games' history: the `history FILE` command (every game as JSON) and the
// progress screen's controller in the dump's stores.
#pragma once
#include <nlohmann/json.hpp>

#include "history/GameRecord.h"

namespace quorrel {

void RegisterHistoryScenario();
// One game as the runner writes it.
nlohmann::ordered_json HistoryJson(const GameRecord& game);

} // namespace quorrel
