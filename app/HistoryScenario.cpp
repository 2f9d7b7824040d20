/*
 * Adds the scenario command that writes the recorded games to a file as a JSON array. Registration
 * supplies two steps: a check of the arguments, and a run that turns each record of the history
 * into an object and passes the whole array to the dump's file writer.
 */
#include "app/HistoryScenario.h"

#include "app/DumpWriter.h"
#include "app/ScenarioCommands.h"
#include "history/GameHistory.h"
#include "history/HistoryCsv.h"

namespace quorrel {

using nlohmann::ordered_json;

ordered_json HistoryJson(const GameRecord& g) {
    ordered_json j;
    j["id"] = g.Id;
    j["game"] = GameTypeName(g.Game);
    j["started_at"] = HistoryCsv::UtcTime(g.StartedAtMs);
    j["ended_at"] = HistoryCsv::UtcTime(g.EndedAtMs);
    j["ended_properly"] = g.EndedProperly;
    j["score"] = g.Score;
    j["tile_reached"] = g.TileReached;
    j["play_seconds"] = g.PlaySeconds;
    j["wrong_taps"] = g.WrongTaps;
    j["lens_uses"] = g.LensUses;
    j["focus_used"] = g.FocusUsed;
    ordered_json times = ordered_json::array();
    for (float t : g.TapTimes) times.push_back(DumpWriter::Number(t));
    j["tap_times"] = std::move(times);
    j["app_version"] = g.AppVersion;
    return j;
}

void RegisterHistoryScenario() {
    ScenarioCommand c;
    c.Check = [](const ScenarioLine& l) -> std::string {
        // The count comes first, since the next line reads Args[0] and needs it to exist.
        if (auto e = ScenarioCommands::CheckCount(l, 1, 1, "FILE"); !e.empty()) return e;
        if (l.Args[0].empty()) return "the file name is empty";
        return {};
    };
    c.Run = [](ScenarioContext&, const ScenarioLine& l) {
        ordered_json rows = ordered_json::array();
        for (const GameRecord& g : GameHistory::All()) rows.push_back(HistoryJson(g));
        std::string error;
        // The writer reports failure by its return value; throwing turns that into an error of the
        // script.
        if (!DumpWriter::WriteFile(l.Args[0], rows, error)) throw ScenarioError("history: " + error);
    };
    ScenarioCommands::Register("history", std::move(c));
}

} // namespace quorrel
