// The games' history, timed by Google Benchmark:
//   History/record            what a finished game costs the main thread: the game's figures
//                             gathered and handed to the writer (the worker writes meanwhile)
//   History/progressFirstFrame  with 10,000 games stored (all of one game, the tab shown), from
//                             asking for the progress screen to its first frame drawn: the load,
//                             the reads and the chart, and the frame itself
// and the database's size for those 10,000 games (counter db_bytes, after a checkpoint).
#include "BenchGame.h"

#include "engine/core/World.h"
#include "history/GameHistory.h"
#include "history/HistoryStore.h"
#include "history/ProgressFigures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

bench::BenchGame* game = nullptr;
constexpr int StoredGames = 10000;

GameRecord AGame(int n) {
    GameRecord g;
    g.Game = GameType::Normal;
    g.StartedAtMs = 1773480600000 + n * 60000LL;
    g.EndedAtMs = g.StartedAtMs + 25000;
    g.EndedProperly = n % 5 != 0;
    g.TileReached = g.EndedProperly ? 50 : 20 + n % 30;
    g.PlaySeconds = 14 + (n % 97) * 0.0625;
    g.Score = g.PlaySeconds;
    g.WrongTaps = n % 4;
    g.LensUses = n % 3;
    g.FocusUsed = n % 7 == 0;
    for (int i = 0; i < g.TileReached; ++i) g.TapTimes.push_back(0.18f + static_cast<float>((n * 7 + i) % 13) * 0.03f);
    g.AppVersion = "0.1.0";
    return g;
}

void Record(benchmark::State& state) {
    const GameRecord figures = AGame(1);
    for (auto _ : state) {
        GameRecord g = figures; // as the play scene gathers them: the tap times copied, the texts set
        GameHistory::Record(std::move(g));
    }
    GameHistory::Flush(); // the timing has stopped: emptying the queue is the worker's business
}

// The size of a history holding the games and nothing else, in a file of its own.
double SizeOf(const std::vector<GameRecord>& games) {
    const std::string path = GameHistory::FilePath() + ".size-check";
    double bytes = 0;
    {
        HistoryStore store;
        if (store.Open(path) == HistoryStore::OpenResult::Ready && store.InsertAll(games) && store.Checkpoint())
            bytes = static_cast<double>(std::filesystem::file_size(path));
    }
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
    return bytes;
}

bool Fill(benchmark::State& state) {
    std::vector<GameRecord> games;
    for (int n = 0; n < StoredGames; ++n) games.push_back(AGame(n));
    state.counters["db_bytes"] = SizeOf(games);
    HistoryStore store;
    if (store.Open(GameHistory::FilePath()) != HistoryStore::OpenResult::Ready) return false;
    if (store.Count() != StoredGames && (!store.Clear() || !store.InsertAll(games))) return false;
    state.counters["games"] = static_cast<double>(store.Count());
    return true;
}

void ProgressFirstFrame(benchmark::State& state) {
    GameHistory::Flush();
    if (!Fill(state)) {
        state.SkipWithError("cannot fill the history");
        return;
    }
    // The process's first progress screen draws its texts for the first time: reported apart.
    static double coldMs = 0, coldLoadMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game->Boot(5, "Normal"); // the highscores screen, settled
        game->Frames(60);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine::World::Get().LoadScene(6);
        game->Step(); // the frame at whose end the progress scene is built
        const auto t1 = std::chrono::steady_clock::now();
        game->Step(); // its first frame
        if (coldMs == 0) {
            coldMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            coldLoadMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        }
    }
    state.counters["cold_ms"] = coldMs;
    state.counters["cold_load_ms"] = coldLoadMs; // of which building the scene and reading the history
}

// The reads behind one tab with 10,000 games stored: counts, best, chart and list.
void ReadFigures(benchmark::State& state) {
    if (!Fill(state)) {
        state.SkipWithError("cannot fill the history");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ProgressFigures::Read(GameType::Normal));
}

} // namespace

// A fixed count: each game handed over is also really written (and synced) by the worker.
BENCHMARK(Record)->Name("History/record")->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadFigures)->Name("History/readFigures")->Unit(benchmark::kMillisecond);
BENCHMARK(ProgressFirstFrame)->Name("History/progressFirstFrame")->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    std::string error;
    auto g = bench::BenchGame::Open(false, error);
    if (!g) {
        std::cerr << "quorrel_bench_history: " << error << '\n';
        return 1;
    }
    game = g.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    GameHistory::Close();
    return 0;
}
