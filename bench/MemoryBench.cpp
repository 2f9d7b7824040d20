// Memory over many games in one process: plays game after game of Normal headless (the
// countdown, 50 right taps, the end animation, the result, PLAY AGAIN) and prints the resident
// size after chosen games. What one game leaves behind must not pile up: the target is the
// resident size flat within 1 MB from game 50 to the last.
//   quorrel_bench_memory [--games N] [--draw] [--no-history]
// --draw draws every frame as a window would (the texts' and pictures' caches in use); without
// it only the game's own work runs. --no-history plays with the history closed. The exit status
// is 1 when the growth from game 50 is over the target.
#include "BenchGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "history/GameHistory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace quorrel;

namespace {

constexpr float Step = 0.05f; // a coarse step: the same scenes and work, fewer frames to run

// What the process holds: the allocator first gives back the free memory it keeps, so the figure
// is the game's memory rather than the allocator's slack (which comes and goes with the frames).
long ResidentKb() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Run(bench::BenchGame& game, float seconds, bool draw) {
    for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) game.Step(Step, draw);
}

// One game of Normal from the scene's start to the result screen; false when it went astray.
bool PlayOne(bench::BenchGame& game, bool draw) {
    Run(game, 4.5f, draw); // the countdown
    for (int n = 1; n <= 50; ++n) {
        if (!game.TapTile(n, 1, draw)) {
            std::fprintf(stderr, "quorrel_bench_memory: no tile shows %d\n", n);
            return false;
        }
        game.Step(Step, draw);
    }
    Run(game, 6.0f, draw); // the end animation, then the result grows in
    if (engine::World::Get().ActiveSceneIndex() != 4) {
        std::fprintf(stderr, "quorrel_bench_memory: the result screen did not open\n");
        return false;
    }
    engine::SceneObject* again = game.Find("PlayAgainButton");
    if (!again) return false;
    bench::BenchGame::QueueTap(again);
    Run(game, 2.0f, draw); // the shrink-out and the play scene's load
    return engine::World::Get().ActiveSceneIndex() == 3;
}

} // namespace

int main(int argc, char** argv) {
    int games = 1000;
    bool draw = false, history = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--games") && i + 1 < argc) games = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--draw")) draw = true;
        else if (!std::strcmp(argv[i], "--no-history")) history = false;
        else {
            std::fprintf(stderr, "usage: quorrel_bench_memory [--games N] [--draw] [--no-history]\n");
            return 2;
        }
    }
    if (games < 51) games = 51;
    std::string error;
    auto game = bench::BenchGame::Open(false, error);
    if (!game) {
        std::fprintf(stderr, "quorrel_bench_memory: %s\n", error.c_str());
        return 2;
    }
    if (!history) GameHistory::Close();
    game->Boot(3, "Normal");

    long at50 = 0, last = 0;
    std::printf("games  resident KB  since game 50\n");
    for (int g = 1; g <= games; ++g) {
        if (!PlayOne(*game, draw)) return 2;
        const bool report = g == 1 || g == 10 || g == 50 || g % 100 == 0 || g == games;
        if (!report) continue;
        last = ResidentKb();
        if (g == 50) at50 = last;
        if (g >= 50) std::printf("%5d  %11ld  %+13ld\n", g, last, last - at50);
        else std::printf("%5d  %11ld\n", g, last);
        std::fflush(stdout);
    }
    const long growth = last - at50;
    std::printf("growth from game 50 to game %d: %ld KB (%s, %s): %s\n", games, growth, draw ? "drawn" : "not drawn",
                history ? "history on" : "history off", growth <= 1024 ? "within 1 MB" : "OVER 1 MB");
    return growth <= 1024 ? 0 : 1;
}
