// One connection to the history database (SQLite, WAL): opening with its checks and migrations,
// writing a game, clearing, and the reads the progress screen, the export and the runner need.
// Every statement binds its values; no text from outside is ever part of the SQL.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/GameRecord.h"

struct sqlite3;

namespace quorrel {

class HistoryStore {
public:
    // The schema this build writes; PRAGMA user_version holds the file's.
    static constexpr int SchemaVersion = 3;

    enum class OpenResult {
        Ready,        // opened (and migrated, or created fresh)
        MovedAside,   // the old file was damaged or not ours: kept aside, a fresh one started
        TooNew,       // written by a later version of the game: left as it is, not opened
        Failed,       // could not be used now (full disk, I/O, permissions, locked): left as it is
    };

    // Whether an SQLite result code says the file itself is damaged or is no database: the only
    // reasons to set a file aside. A full disk, an I/O or a permission error says nothing about
    // the file, which is kept as it is.
    static bool Damaged(int code);

    HistoryStore() = default;
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens (creating when missing) the database at `path` for reading and writing. A file that
    // SQLite finds damaged or that is not a database, or one whose table of games is not ours, is
    // renamed to `path`.unreadable-<stamp> with a log line, and a fresh one starts in its place.
    // Any other failure leaves the file alone.
    // `exclusive` keeps the file locked for this one connection, which lets WAL work without
    // shared memory (the browser's file system has none); no second connection can then read.
    OpenResult Open(const std::string& path, bool exclusive = false);
    // The same opening a step at a time (a build without threads spreads it over frames):
    // BeginOpen, then OpenStep until it gives the result (nothing while more steps are left).
    void BeginOpen(const std::string& path, bool exclusive = false);
    std::optional<OpenResult> OpenStep();
    // Opens an existing database for reading only (a second connection beside the writer's).
    bool OpenReadOnly(const std::string& path);
    // Opens an existing history for an export: reads only, never creates, migrates or moves a
    // file. False, with why as a clause ("\"x\" is damaged"), when there is nothing to read.
    bool OpenToRead(const std::string& path, std::string& why);
    void Close();
    bool IsOpen() const { return db != nullptr; }

    // Writes one game in its own transaction; its id on success, 0 on failure (logged).
    std::int64_t Insert(const GameRecord& game);
    // Writes many games in one transaction (all or none): importing, and filling for benchmarks.
    bool InsertAll(const std::vector<GameRecord>& games);
    // Moves the write-ahead log's content into the database file (its size then is the history's).
    bool Checkpoint();
    // Removes every game; the preferences are elsewhere and untouched.
    bool Clear();
    // Lets this connection only read (every write then fails with SQLITE_READONLY), or write again.
    bool SetReadOnly(bool on);

    struct Summary {
        std::int64_t Played = 0;
        std::int64_t Completed = 0;    // ended properly: counted for the records
        std::optional<GameRecord> Best; // the best counted game (its tap times not read)
    };
    Summary Summarise(GameType game);
    // The newest `limit` games of `game` (oldest first), all of them or only the counted ones.
    std::vector<GameRecord> Recent(GameType game, int limit, bool countedOnly);
    // The best counted score among the games written before `beforeId` (for a chart's start).
    std::optional<double> BestBefore(GameType game, std::int64_t beforeId);
    // Every game with its tap times, oldest first (export, runner).
    std::vector<GameRecord> All();
    std::int64_t Count();

    // The file's schema version (for tests).
    int UserVersion();
    // The result code of the last failed statement (SQLITE_OK when none failed since opening).
    int LastError() const { return lastError; }
    // The columns the table of games has at each schema version: a file of that version must
    // have them all, or it is not ours.
    static const std::vector<std::string>& ColumnsAt(int version);

    static std::string Blob(const std::vector<float>& times);
    static std::vector<float> Times(const void* data, int bytes);

private:
    bool Exec(const char* sql);
    bool Configure(bool exclusive);
    bool MigrateStep(int from);
    int Inspect(int& version);
    int ReadVersion(int& version);
    int ReadSchema();
    OpenResult Finish(OpenResult result);
    bool OursAt(int version);
    void Failed(int code);
    std::vector<GameRecord> Query(const char* sql, GameType game, std::int64_t number, bool withTimes);

    // Where an opening in steps has got to.
    struct Opening {
        enum class Step { None, Connect, Version, Schema, Table, Configure, Migrate };
        Step Next = Step::None;
        bool Exclusive = false;
        int Attempt = 0;       // 1 once a damaged file was set aside
        bool MovedAside = false;
        int Version = -1;      // the file's schema, as it is brought up to date
        bool Ours = true;
    };

    sqlite3* db = nullptr;
    std::string path;
    Opening opening;
    int lastError = 0;
};

} // namespace quorrel
