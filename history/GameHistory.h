// The games' history as the rest of the game sees it. A finished game is handed over on the main
// thread in a few microseconds and written by a worker thread (or, in a build without threads,
// a few at a time after each frame), so writing never costs a frame. Reads come from a second
// connection and see every game whose write has completed.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/HistoryStore.h"

namespace quorrel {

class GameHistory {
public:
    enum class Writer {
        Thread,  // a worker thread writes each game as it comes
        Stepped, // no threads: Pump() writes queued games, a few after each frame
    };
    // The build's writer: Stepped where the build has no threads (QUORREL_HISTORY_THREADS off).
    static Writer DefaultWriter();

    static constexpr const char* FileName = "history.sqlite3";

    // Opens (creating) the history in `folder`. The file's checks and migrations run on the
    // writer, so opening costs the caller next to nothing; the stepped writer runs them at the
    // first Pump, read or write (whichever comes first). Without `write` (another copy of the
    // game holds the folder) the file is only read and every game is kept in memory only.
    static void Open(const std::string& folder, Writer writer = DefaultWriter(), bool write = true);
    // Waits for every write in flight, then closes (a clean quit).
    static void Close();
    static bool IsOpen();
    static std::string FilePath();

    // A game that reached its game-over sequence, handed to the writer (main thread).
    static void Record(GameRecord game);
    // Waits until every game handed over has been written (or has failed, logged).
    static void Flush();
    // The stepped writer's work after a frame: opens the file if it is not yet open, then writes
    // up to `maxGames` queued games (Pump(0): only the opening). Returns whether more are waiting. Does nothing for the thread writer.
    static bool Pump(int maxGames = 1);
    // The stepped writer's opening a step at a time (about a frame's work each: the connection,
    // the file's checks, each migration), for a start that must not hold a frame for all of it;
    // true once the file is open (or could not be opened). Games handed over meanwhile wait in
    // their order; a read, a write (Pump) or Flush finishes the opening at once.
    static bool OpenStep();
    // Hands the writer the removal of every game of the history (the records in the preferences
    // stay) and returns at once, so a long history's clearing holds no frame; reads after it wait
    // for it. False when no history is open.
    static bool Clear();
    // Makes the file one the writer may only read, as a file left read-only would be (on: each
    // write then fails as SQLite refuses it), or lets it write again: a planted fault for random
    // play and tests. Waits until the writer has taken it.
    static void RefuseWrites(bool on);
    // Games handed over whose write has not yet completed (or failed).
    static bool Pending();
    // Games written since Open (tests and the kill test's writer).
    static std::int64_t Written();
    // Games handed over and not in the file: their write failed (a full disk, an I/O or a
    // permission error) and they are kept in memory to be written with the next game or at Close,
    // or this run writes no history. After Close: the games that are lost.
    static std::int64_t Unsaved();
    // Why games are not being written, as a clause for a message; empty while all is well.
    static std::string Problem();
    // Called on the writer after each game's write has completed, with its id.
    static void OnWritten(std::function<void(const GameRecord&)> callback);

    // Reads for the screens, the export and the runner; each first waits for queued writes.
    static HistoryStore::Summary Summarise(GameType game);
    static std::vector<GameRecord> Recent(GameType game, int limit, bool countedOnly);
    static std::optional<double> BestBefore(GameType game, std::int64_t beforeId);
    static std::vector<GameRecord> All();

    // The wall clock the game's start and end times are taken from, in milliseconds since
    // 1970-01-01 UTC. Scenario runs set a simulated one so their runs repeat exactly.
    static std::int64_t NowMs();
    static void SetClock(std::function<std::int64_t()> clock);
};

} // namespace quorrel
