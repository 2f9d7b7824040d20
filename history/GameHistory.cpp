// The writer and its queue. The worker owns the writing connection; the main thread reads through
// a read-only one, which in WAL mode never waits for a write in progress.
#include "history/GameHistory.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <variant>

// The browser build has no threads at all.
#if defined(QUORREL_NO_THREADS) && !defined(QUORREL_HISTORY_NO_THREADS)
#define QUORREL_HISTORY_NO_THREADS
#endif
#ifndef QUORREL_HISTORY_NO_THREADS
#include <thread>
#endif

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace quorrel {

namespace {

struct ClearAll {};
struct ReadOnly {
    bool On = false;
};
using Job = std::variant<GameRecord, ClearAll, ReadOnly>;

struct State {
    std::mutex lock;
    std::condition_variable wake;  // the worker: a job or the stop
    std::condition_variable done;  // waiters: the queue went empty
    std::deque<Job> queue;
    int inFlight = 0;              // jobs taken off the queue and not finished
    bool stop = false;
    bool opened = false;           // the writer has opened (or failed to open) the file
    bool opening = false;          // the stepped writer's opening is under way (OpenStep)
    bool usable = false;
    bool writes = true;            // false: this run only reads (another copy of the game writes)
    HistoryStore::OpenResult result = HistoryStore::OpenResult::Failed;
    std::deque<GameRecord> unsaved; // games whose write failed, kept to write when it works again
    std::int64_t unsavedCount = 0; // their number, read by the main thread
    std::string problem;           // why the last write failed, empty while all is well
    GameHistory::Writer writer = GameHistory::Writer::Thread;
    std::string path;
    HistoryStore store;            // the writer's
    HistoryStore reader;           // the main thread's
    std::int64_t written = 0;
    std::function<void(const GameRecord&)> onWritten;
    std::function<std::int64_t()> clock;
    bool open = false;
    // A runtime that ends closes its history: the games in flight are written first.
    void Stop() { GameHistory::Close(); }
#ifndef QUORREL_HISTORY_NO_THREADS
    std::thread worker;
    // A process that ends without Close() still lets the worker finish what it holds.
    ~State() {
        if (!worker.joinable()) return;
        {
            std::lock_guard g(lock);
            stop = true;
        }
        wake.notify_all();
        worker.join();
    }
#endif
};

State& S() { return engine::Runtime::Current().Get<State>(); }

std::string Why(const State& s, int code) {
    return "the history cannot be written to \"" + s.path + "\" (" + sqlite3_errstr(code) + ")";
}

// One step of opening the writer's file (all of it for a run that only reads); true once the
// file is open or could not be.
bool OpenStoreStep(State& s) {
    std::optional<HistoryStore::OpenResult> step = HistoryStore::OpenResult::Failed;
    if (s.writes) {
        // The stepped writer's one connection also serves the reads, so it may hold the file alone.
        if (!s.opening) s.store.BeginOpen(s.path, s.writer == GameHistory::Writer::Stepped);
        s.opening = true;
        step = s.store.OpenStep();
        if (!step) return false;
        s.opening = false;
    }
    const HistoryStore::OpenResult result = *step;
    std::lock_guard g(s.lock);
    s.opened = true;
    s.result = result;
    s.usable = result == HistoryStore::OpenResult::Ready || result == HistoryStore::OpenResult::MovedAside;
    if (result == HistoryStore::OpenResult::TooNew)
        s.problem = "\"" + s.path + "\" was written by a later version of the game, so this run keeps no history";
    else if (!s.usable && s.writes)
        s.problem = Why(s, s.store.LastError());
    s.done.notify_all();
    return true;
}

// Opens the writer's file, or finishes the opening begun in steps.
void OpenStore(State& s) {
    while (!OpenStoreStep(s)) {}
}

void Settle(State& s) {
    std::lock_guard g(s.lock);
    s.unsavedCount = static_cast<std::int64_t>(s.unsaved.size());
    if (s.unsaved.empty() && s.usable) s.problem.clear();
}

// Writes the games kept so far, oldest first, and stops at the first that fails: a full disk or
// an I/O error keeps them for the next try; a file found damaged is set aside and a fresh one
// takes them.
void WriteKept(State& s) {
    bool reopened = false;
    while (!s.unsaved.empty()) {
        GameRecord& game = s.unsaved.front();
        game.Id = s.store.Insert(game);
        if (game.Id == 0) {
            const int code = s.store.LastError();
            if (HistoryStore::Damaged(code) && !reopened) {
                reopened = true;
                OpenStore(s);
                if (s.usable) continue;
                return;
            }
            std::lock_guard g(s.lock);
            s.problem = Why(s, code);
            return;
        }
        std::function<void(const GameRecord&)> callback;
        {
            std::lock_guard g(s.lock);
            ++s.written;
            callback = s.onWritten;
        }
        if (callback) callback(game);
        s.unsaved.pop_front();
    }
}

// Runs one job on the writer's connection (the caller holds no lock).
void RunJob(State& s, Job& job) {
    if (auto* game = std::get_if<GameRecord>(&job)) {
        s.unsaved.push_back(std::move(*game));
        // A file that could not be used a moment ago may be usable now (space freed, a
        // permission mended); one of a later version stays as it is.
        if (!s.usable && s.writes && s.result == HistoryStore::OpenResult::Failed) OpenStore(s);
        if (s.usable) WriteKept(s);
    } else if (auto* readOnly = std::get_if<ReadOnly>(&job)) {
        if (s.usable) s.store.SetReadOnly(readOnly->On);
    } else {
        s.unsaved.clear();
        if (s.usable) s.store.Clear();
    }
    Settle(s);
}

// The stepped writer opens its file when first needed (a job, a read) or at a pump, not in Open:
// opening (the file's checks, its migrations) is the longest piece of a start without threads.
void OpenIfWaiting(State& s) {
    if (s.writer == GameHistory::Writer::Stepped && !s.opened) OpenStore(s);
}

// Takes the next job, runs it and reports; false when the queue was empty.
bool RunNext(State& s) {
    Job job;
    {
        std::lock_guard g(s.lock);
        if (s.queue.empty()) return false;
    }
    OpenIfWaiting(s);
    {
        std::lock_guard g(s.lock);
        job = std::move(s.queue.front());
        s.queue.pop_front();
        ++s.inFlight;
    }
    RunJob(s, job);
    std::lock_guard g(s.lock);
    --s.inFlight;
    if (s.queue.empty() && s.inFlight == 0) s.done.notify_all();
    return true;
}

#ifndef QUORREL_HISTORY_NO_THREADS
void WorkerLoop(State& s) {
    OpenStore(s);
    for (;;) {
        {
            std::unique_lock g(s.lock);
            s.wake.wait(g, [&] { return s.stop || !s.queue.empty(); });
            if (s.queue.empty() && s.stop) return;
        }
        RunNext(s);
    }
}
#endif

// The reader opens once the writer has made the file (and its schema) exist.
HistoryStore* Reader(State& s) {
    if (!s.open) return nullptr;
    GameHistory::Flush();
    if (!s.writes) {
        // A run that only reads: the file as the other copy keeps it, if there is one.
        if (!s.reader.IsOpen()) {
            std::string why;
            if (!s.reader.OpenToRead(s.path, why)) return nullptr;
        }
        return &s.reader;
    }
    OpenIfWaiting(s);
    if (!s.usable) return nullptr;
    if (s.writer == GameHistory::Writer::Stepped) return &s.store;
    if (!s.reader.IsOpen() && !s.reader.OpenReadOnly(s.path)) return nullptr;
    return &s.reader;
}

} // namespace

GameHistory::Writer GameHistory::DefaultWriter() {
#ifdef QUORREL_HISTORY_NO_THREADS
    return Writer::Stepped;
#else
    return Writer::Thread;
#endif
}

void GameHistory::Open(const std::string& folder, Writer writer, bool write) {
    Close();
    State& s = S();
    std::error_code ec;
    if (write) std::filesystem::create_directories(folder, ec);
    s.path = (std::filesystem::path(folder) / FileName).string();
    s.writer = writer;
    s.stop = false;
    s.opened = false;
    s.opening = false;
    s.usable = false;
    s.writes = write;
    s.written = 0;
    s.unsaved.clear();
    s.unsavedCount = 0;
    s.problem = write ? "" : "another copy of the game is using \"" + folder + "\", so this run keeps no history";
    s.open = true;
#ifndef QUORREL_HISTORY_NO_THREADS
    if (writer == Writer::Thread) {
        s.worker = std::thread(WorkerLoop, std::ref(s));
        return;
    }
#endif
    s.writer = Writer::Stepped; // its file opens at the first pump or need (OpenIfWaiting)
}

void GameHistory::Close() {
    State& s = S();
    if (!s.open) return;
#ifndef QUORREL_HISTORY_NO_THREADS
    if (s.worker.joinable()) {
        {
            std::lock_guard g(s.lock);
            s.stop = true;
        }
        s.wake.notify_all();
        s.worker.join();
    }
#endif
    while (RunNext(s)) {}
    // The last chance for the games kept after a failed write.
    if (!s.unsaved.empty() && s.usable) WriteKept(s);
    Settle(s);
    s.reader.Close();
    s.store.Close();
    s.open = false;
    s.queue.clear();
}

std::int64_t GameHistory::Unsaved() {
    std::lock_guard g(S().lock);
    return S().unsavedCount;
}

std::string GameHistory::Problem() {
    std::lock_guard g(S().lock);
    return S().problem;
}

bool GameHistory::IsOpen() { return S().open; }

std::string GameHistory::FilePath() { return S().path; }

void GameHistory::Record(GameRecord game) {
    State& s = S();
    if (!s.open) return;
    {
        std::lock_guard g(s.lock);
        s.queue.emplace_back(std::move(game));
    }
    if (s.writer == Writer::Thread) s.wake.notify_one();
}

void GameHistory::Flush() {
    State& s = S();
    if (!s.open) return;
    if (s.writer == Writer::Stepped) {
        while (RunNext(s)) {}
        return;
    }
    std::unique_lock g(s.lock);
    s.done.wait(g, [&] { return s.opened && s.queue.empty() && s.inFlight == 0; });
}

bool GameHistory::Pump(int maxGames) {
    State& s = S();
    if (!s.open || s.writer != Writer::Stepped) return false;
    OpenIfWaiting(s);
    for (int i = 0; i < maxGames && RunNext(s); ++i) {}
    std::lock_guard g(s.lock);
    return !s.queue.empty();
}

bool GameHistory::OpenStep() {
    State& s = S();
    if (!s.open || s.writer != Writer::Stepped || s.opened) return true;
    return OpenStoreStep(s);
}

bool GameHistory::Clear() {
    State& s = S();
    if (!s.open) return false;
    {
        std::lock_guard g(s.lock);
        s.queue.emplace_back(ClearAll{});
    }
    if (s.writer == Writer::Thread) s.wake.notify_one();
    return true;
}

void GameHistory::RefuseWrites(bool on) {
    State& s = S();
    if (!s.open) return;
    {
        std::lock_guard g(s.lock);
        s.queue.emplace_back(ReadOnly{on});
    }
    if (s.writer == Writer::Thread) s.wake.notify_one();
    Flush();
}

bool GameHistory::Pending() {
    State& s = S();
    if (!s.open) return false;
    std::lock_guard g(s.lock);
    return !s.queue.empty() || s.inFlight > 0;
}

std::int64_t GameHistory::Written() {
    std::lock_guard g(S().lock);
    return S().written;
}

void GameHistory::OnWritten(std::function<void(const GameRecord&)> callback) {
    std::lock_guard g(S().lock);
    S().onWritten = std::move(callback);
}

HistoryStore::Summary GameHistory::Summarise(GameType game) {
    HistoryStore* r = Reader(S());
    return r ? r->Summarise(game) : HistoryStore::Summary{};
}

std::vector<GameRecord> GameHistory::Recent(GameType game, int limit, bool countedOnly) {
    HistoryStore* r = Reader(S());
    return r ? r->Recent(game, limit, countedOnly) : std::vector<GameRecord>{};
}

std::optional<double> GameHistory::BestBefore(GameType game, std::int64_t beforeId) {
    HistoryStore* r = Reader(S());
    return r ? r->BestBefore(game, beforeId) : std::nullopt;
}

std::vector<GameRecord> GameHistory::All() {
    HistoryStore* r = Reader(S());
    return r ? r->All() : std::vector<GameRecord>{};
}

std::int64_t GameHistory::NowMs() {
    if (S().clock) return S().clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void GameHistory::SetClock(std::function<std::int64_t()> clock) { S().clock = std::move(clock); }

} // namespace quorrel
