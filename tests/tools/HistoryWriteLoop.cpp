// The kill test's writer: `write FOLDER` hands finished games to the history's worker thread in a
// loop, as the game does, and prints each game's id once its write has completed; `check FOLDER`
// opens the history as the game does and prints the id of every game in it, failing (1) when the
// file could not be read and had to be set aside.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/core/Log.h"
#include "history/GameHistory.h"
#include "history/HistoryStore.h"

using namespace quorrel;

namespace {

void Say(const std::string& line) {
    // One write per line, straight to the descriptor: what was printed is what was written.
    const std::string out = line + "\n";
    if (::write(1, out.data(), out.size()) < 0) std::_Exit(3);
}

GameRecord AGame(int n) {
    GameRecord g;
    g.Game = static_cast<GameType>(n % 6);
    g.StartedAtMs = 1773480600000 + n * 30000LL;
    g.EndedAtMs = g.StartedAtMs + 25000;
    g.EndedProperly = n % 4 != 0;
    g.Score = 10 + (n % 100) * 0.125;
    g.TileReached = 50;
    g.PlaySeconds = g.Score;
    g.WrongTaps = n % 5;
    g.LensUses = n % 4;
    g.FocusUsed = n % 2 == 0;
    for (int i = 0; i < 50; ++i) g.TapTimes.push_back(0.2f + static_cast<float>((n + i) % 7) * 0.05f);
    g.AppVersion = "kill-test";
    return g;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: history_writeloop write|check FOLDER\n");
        return 2;
    }
    const std::string folder = argv[2];
    engine::Log::SetEchoToStderr(false);
    if (std::strcmp(argv[1], "check") == 0) {
        HistoryStore store;
        const auto result = store.Open(folder + "/" + GameHistory::FileName);
        if (result != HistoryStore::OpenResult::Ready) {
            std::fprintf(stderr, "the history did not open whole (%d)\n", static_cast<int>(result));
            return 1;
        }
        for (const GameRecord& g : store.All()) {
            if (g.TapTimes.size() != 50 || g.AppVersion != "kill-test") {
                std::fprintf(stderr, "game %lld reads back torn\n", static_cast<long long>(g.Id));
                return 1;
            }
            Say(std::to_string(g.Id));
        }
        return 0;
    }
    GameHistory::OnWritten([](const GameRecord& g) { Say(std::to_string(g.Id)); });
    GameHistory::Open(folder, GameHistory::Writer::Thread);
    for (int n = 0;; ++n) {
        GameHistory::Record(AGame(n));
        // A little faster than the disk, so the kill finds games queued, being written and written.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}
