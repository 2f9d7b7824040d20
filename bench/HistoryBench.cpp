// The games' history, timed by Google Benchmark, with 10,000, 100,000 and 1,000,000 games stored
// (all of one game, the worst case for its tab):
//   History/record            what a finished game costs the main thread: the game's figures
//                             gathered and handed to the writer (the worker writes meanwhile)
//   History/start/N           opening the history as the game starts, to its first read answered
//                             (the writer's open, checks and migrations, then the counts)
//   History/exit/N            closing it as the game quits right after it started (nothing to
//                             write; the writer may still be opening the file)
//   History/progressFirstFrame/N  from asking for the progress screen to its first frame drawn:
//                             the load, the reads and the chart, and the frame itself
//   History/readFigures/N     the reads behind one tab (counts, best, 100 results, 20 games)
//   History/clear/N           "Clear history" confirmed: what the main thread pays (counter
//                             writer_ms: the writer's time to empty the file meanwhile)
// and the database's size (counter db_bytes, after a checkpoint).
#include "BenchGame.h"

#include "engine/core/World.h"
#include "history/GameHistory.h"
#include "history/HistoryStore.h"
#include "progress/ProgressFigures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

using namespace quorrel;

namespace {

bench::BenchGame* game = nullptr;
const std::int64_t Sizes[] = {10000, 100000, 1000000};

GameRecord AGame(std::int64_t n) {
    GameRecord g;
    g.Game = GameType::Normal;
    g.StartedAtMs = 1773480600000 + n * 60000LL;
    g.EndedAtMs = g.StartedAtMs + 25000;
    g.EndedProperly = n % 5 != 0;
    g.TileReached = g.EndedProperly ? 50 : 20 + static_cast<int>(n % 30);
    g.PlaySeconds = 14 + static_cast<double>(n % 97) * 0.0625;
    g.Score = g.PlaySeconds;
    g.WrongTaps = static_cast<int>(n % 4);
    g.LensUses = static_cast<int>(n % 3);
    g.FocusUsed = n % 7 == 0;
    for (int i = 0; i < g.TileReached; ++i) g.TapTimes.push_back(0.18f + static_cast<float>((n * 7 + i) % 13) * 0.03f);
    g.AppVersion = "0.1.0";
    return g;
}

double Ms(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

std::string Folder() { return std::filesystem::path(GameHistory::FilePath()).parent_path().string(); }

void Record(benchmark::State& state) {
    const GameRecord figures = AGame(1);
    for (auto _ : state) {
        GameRecord g = figures; // as the play scene gathers them: the tap times copied, the texts set
        GameHistory::Record(std::move(g));
    }
    GameHistory::Flush(); // the timing has stopped: emptying the queue is the worker's business
}

// Brings the history to `count` games (the benchmarks run from the smallest size up, so each
// adds to the last), with the game's own history closed meanwhile; the file's size after.
bool Fill(benchmark::State& state, std::int64_t count) {
    const std::string folder = Folder();
    GameHistory::Close();
    bool ok = false;
    {
        HistoryStore store;
        if (store.Open(GameHistory::FilePath()) == HistoryStore::OpenResult::Ready) {
            ok = true;
            for (std::int64_t have = store.Count(); ok && have < count;) {
                std::vector<GameRecord> games;
                for (std::int64_t n = have; n < std::min(count, have + 20000); ++n) games.push_back(AGame(n));
                ok = store.InsertAll(games);
                have += static_cast<std::int64_t>(games.size());
            }
            ok = ok && store.Count() >= count && store.Checkpoint();
        }
    }
    if (ok) state.counters["db_bytes"] = static_cast<double>(std::filesystem::file_size(GameHistory::FilePath()));
    GameHistory::Open(folder);
    return ok;
}

void Start(benchmark::State& state) {
    if (!Fill(state, state.range(0))) return state.SkipWithError("cannot fill the history");
    const std::string folder = Folder();
    for (auto _ : state) {
        state.PauseTiming();
        GameHistory::Close();
        state.ResumeTiming();
        GameHistory::Open(folder);
        benchmark::DoNotOptimize(GameHistory::Summarise(GameType::Normal));
    }
}

void Exit(benchmark::State& state) {
    if (!Fill(state, state.range(0))) return state.SkipWithError("cannot fill the history");
    const std::string folder = Folder();
    for (auto _ : state) {
        state.PauseTiming();
        GameHistory::Open(folder); // a quit right after the start: the writer is still opening
        state.ResumeTiming();
        GameHistory::Close();
    }
    GameHistory::Open(folder);
}

void ProgressFirstFrame(benchmark::State& state) {
    if (!Fill(state, state.range(0))) return state.SkipWithError("cannot fill the history");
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
        const double load = Ms(t0);
        game->Step(); // its first frame
        if (coldMs == 0) {
            coldMs = Ms(t0);
            coldLoadMs = load;
        }
    }
    state.counters["cold_ms"] = coldMs;
    state.counters["cold_load_ms"] = coldLoadMs; // of which building the scene and reading the history
}

void ReadFigures(benchmark::State& state) {
    if (!Fill(state, state.range(0))) return state.SkipWithError("cannot fill the history");
    for (auto _ : state) benchmark::DoNotOptimize(ProgressFigures::Read(GameType::Normal));
}

// The progress screen's question answered: the frame that takes the tap, then the writer's time.
void Clear(benchmark::State& state) {
    if (!Fill(state, state.range(0))) return state.SkipWithError("cannot fill the history");
    double writerMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game->Boot(6, "Normal");
        game->Frames(60);
        engine::SceneObject* clear = game->Find("ClearButton");
        bench::BenchGame::QueueTap(clear);
        game->Frames(30);
        engine::SceneObject* confirm = game->Find("ConfirmClear");
        if (!clear || !confirm) return state.SkipWithError("no ClearButton or ConfirmClear");
        bench::BenchGame::QueueTap(confirm);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        game->Step();
        state.PauseTiming();
        GameHistory::Flush();
        writerMs = Ms(t0);
        state.ResumeTiming();
    }
    state.counters["writer_ms"] = writerMs;
    if (GameHistory::Summarise(GameType::Normal).Played != 0) state.SkipWithError("the history was not cleared");
}

} // namespace

BENCHMARK(Record)->Name("History/record")->Iterations(2000)->Unit(benchmark::kMicrosecond);
// From the smallest history up: each size adds to the one before.
BENCHMARK(ReadFigures)->Name("History/readFigures")->Arg(Sizes[0])->Unit(benchmark::kMillisecond);
BENCHMARK(ProgressFirstFrame)->Name("History/progressFirstFrame")->Arg(Sizes[0])->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Start)->Name("History/start")->Arg(Sizes[0])->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Exit)->Name("History/exit")->Arg(Sizes[0])->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFigures)->Name("History/readFigures")->Arg(Sizes[1])->Unit(benchmark::kMillisecond);
BENCHMARK(ProgressFirstFrame)->Name("History/progressFirstFrame")->Arg(Sizes[1])->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Start)->Name("History/start")->Arg(Sizes[1])->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Exit)->Name("History/exit")->Arg(Sizes[1])->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFigures)->Name("History/readFigures")->Arg(Sizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(ProgressFirstFrame)->Name("History/progressFirstFrame")->Arg(Sizes[2])->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Start)->Name("History/start")->Arg(Sizes[2])->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Exit)->Name("History/exit")->Arg(Sizes[2])->Iterations(10)->Unit(benchmark::kMillisecond);
// Last: it empties the history.
BENCHMARK(Clear)->Name("History/clear")->Arg(Sizes[2])->Iterations(1)->Unit(benchmark::kMillisecond);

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
