// The play screen's frame (update and draw, headless software rendering at 1080 x 2340) during a
// game of Normal, timed by Google Benchmark. Compare with quorrel_floor, which draws the same 25
// tiles with their numbers through the same SDL calls and nothing else.
//   PlayFrame/whole      every frame drawn in full (as after the window was exposed)
//   PlayFrame/running    as the game draws it with the clock running: only what changed
//   PlayFrame/tapping    as the game draws it, a right tap every 10 frames (tile punches, new numbers)
//   PlayUpdate           the frame without drawing
#include "BenchGame.h"

#include "engine/backends/sdl/HeadlessPresenter.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>

namespace {

bench::BenchGame* game = nullptr;

// A fresh game of Normal with the countdown over and the clock running.
void StartGame() {
    game->Boot(3, "Normal");
    game->Frames(300);
}

void PlayFrameWhole(benchmark::State& state) {
    StartGame();
    auto& renderer = game->Headless()->Renderer();
    for (auto _ : state) {
        renderer.Invalidate();
        game->Step();
    }
    state.counters["items"] = static_cast<double>(renderer.LastItemCount());
}

void PlayFrameRunning(benchmark::State& state) {
    StartGame();
    for (auto _ : state) game->Step();
}

void PlayFrameTapping(benchmark::State& state) {
    StartGame();
    int next = 1, frame = 0;
    for (auto _ : state) {
        if (frame++ % 10 == 0 && next <= 45) {
            state.PauseTiming(); // finding the tile is the test's business, not the frame's
            engine::SceneObject* tile = game->Find("Board>text=" + std::string(next < 10 ? "0" : "") + std::to_string(next));
            state.ResumeTiming();
            // From 26 on, a number shows only when the earlier taps were taken as right ones.
            if (!tile) {
                state.SkipWithError("no tile shows the next number");
                break;
            }
            bench::BenchGame::QueueTap(tile);
            ++next;
        }
        game->Step();
    }
}

void PlayUpdate(benchmark::State& state) {
    StartGame();
    for (auto _ : state) game->Step(1.0f / 60.0f, false);
}

} // namespace

BENCHMARK(PlayFrameWhole)->Name("PlayFrame/whole")->Unit(benchmark::kMillisecond);
BENCHMARK(PlayFrameRunning)->Name("PlayFrame/running")->Unit(benchmark::kMillisecond);
BENCHMARK(PlayFrameTapping)->Name("PlayFrame/tapping")->Iterations(450)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayUpdate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    std::string error;
    auto g = bench::BenchGame::Open(false, error);
    if (!g) {
        std::cerr << "quorrel_bench_frame: " << error << '\n';
        return 1;
    }
    game = g.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    game = nullptr;
    return 0;
}
