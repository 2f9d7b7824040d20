// The history database. One table of games; the schema version lives in PRAGMA user_version and
// every older version has one step that brings it to the next.
#include "history/HistoryStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/FileTarget.h"
#include "engine/core/Log.h"

namespace quorrel {

namespace {

// Step i brings a file of schema version i to version i + 1.
constexpr std::array<const char*, HistoryStore::SchemaVersion> MigrationSteps{
    // 0 -> 1: the table of games, with the two orders the progress screen reads in.
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " game TEXT NOT NULL,"
    " started_at INTEGER NOT NULL,"
    " ended_at INTEGER NOT NULL,"
    " ended_properly INTEGER NOT NULL,"
    " score REAL NOT NULL,"
    " tile_reached INTEGER NOT NULL,"
    " play_seconds REAL NOT NULL,"
    " wrong_taps INTEGER NOT NULL,"
    " lens_uses INTEGER NOT NULL,"
    " focus_used INTEGER NOT NULL,"
    " tap_times BLOB NOT NULL,"
    " app_version TEXT NOT NULL);"
    "CREATE INDEX games_by_game ON games(game, id);"
    "CREATE INDEX games_by_score ON games(game, ended_properly, score);",
    // 1 -> 2: each game's counts kept as games are written, so reading them costs the same with a
    // million games as with ten. Clearing empties both tables (a delete trigger would make the
    // clear go row by row).
    "CREATE TABLE game_counts ("
    " game TEXT PRIMARY KEY,"
    " played INTEGER NOT NULL,"
    " completed INTEGER NOT NULL);"
    "INSERT INTO game_counts SELECT game, count(*), sum(ended_properly = 1) FROM games"
    " WHERE ended_properly IN (0, 1) GROUP BY game;"
    "CREATE TRIGGER games_counted AFTER INSERT ON games WHEN new.ended_properly IN (0, 1) BEGIN"
    " INSERT INTO game_counts VALUES (new.game, 1, new.ended_properly)"
    " ON CONFLICT(game) DO UPDATE SET played = played + 1, completed = completed + excluded.completed;"
    " END;",
    // 2 -> 3: whether a game was played against a friend's challenge; earlier games were not.
    "ALTER TABLE games ADD COLUMN challenge INTEGER NOT NULL DEFAULT 0;",
};

constexpr const char* Columns =
    "id, game, started_at, ended_at, ended_properly, score, tile_reached, play_seconds, wrong_taps, lens_uses,"
    " focus_used, app_version, tap_times, challenge";

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare is logged and leaves stmt null, so callers test Ok() before they bind or
    // step. Each Statement lives in a scope that ends before the connection is closed.
    Statement(sqlite3* db, const char* sql) : db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            engine::Log::Error(std::string("History: ") + sqlite3_errmsg(db));
            stmt = nullptr;
        }
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt); }
    // A copy would finalise the same sqlite3_stmt a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt != nullptr; }
    sqlite3_stmt* operator*() const { return stmt; }
    // Parameter numbers start at 1, unlike the column numbers in Row, which start at 0.
    void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(stmt, i, v); }
    // SQLITE_TRANSIENT makes SQLite take its own copy at once. Insert relies on this for the blob:
    // the string from Blob() is a temporary that is gone before Step runs.
    void Bind(int i, const std::string& v) { sqlite3_bind_text(stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
    // An empty string still has a non-null data pointer, so a game without taps is stored as a
    // zero-length blob and not as NULL, which the tap_times column would refuse.
    void BindBlob(int i, const std::string& v) {
        sqlite3_bind_blob(stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code (logged).
    int Step() {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) engine::Log::Error(std::string("History: ") + sqlite3_errmsg(db));
        return rc;
    }

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// Only rows the game could have written are read: a game whose name the game does not know, or
// that is neither counted nor uncounted, is left out rather than shown as something else.
constexpr const char* ValidRows = " ended_properly IN (0, 1)";

std::optional<GameRecord> Row(sqlite3_stmt* s, bool withTimes) {
    GameRecord g;
    g.Id = sqlite3_column_int64(s, 0);
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const auto game = ParseGameType(name ? name : "", false);
    if (!game) return std::nullopt;
    g.Game = *game;
    g.StartedAtMs = sqlite3_column_int64(s, 2);
    g.EndedAtMs = sqlite3_column_int64(s, 3);
    g.EndedProperly = sqlite3_column_int(s, 4) != 0;
    g.Score = sqlite3_column_double(s, 5);
    g.TileReached = sqlite3_column_int(s, 6);
    g.PlaySeconds = sqlite3_column_double(s, 7);
    g.WrongTaps = sqlite3_column_int(s, 8);
    g.LensUses = sqlite3_column_int(s, 9);
    g.FocusUsed = sqlite3_column_int(s, 10) != 0;
    const auto* version = reinterpret_cast<const char*>(sqlite3_column_text(s, 11));
    g.AppVersion = version ? version : "";
    if (withTimes) g.TapTimes = HistoryStore::Times(sqlite3_column_blob(s, 12), sqlite3_column_bytes(s, 12));
    g.Challenge = sqlite3_column_int(s, 13) != 0;
    return g;
}

// Milliseconds since 1970 as plain digits, used to give each file set aside a name of its own.
std::string Stamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Renames a file when it exists; the error is returned (empty when done or nothing to move).
std::string MoveIfThere(const std::string& from, const std::string& to) {
    // The error_code forms of the filesystem calls report a failure here instead of throwing, so
    // Open can log it and carry on without a history.
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) return {};
    std::filesystem::rename(from, to, ec);
    return ec ? ec.message() : std::string{};
}

} // namespace

HistoryStore::~HistoryStore() { Close(); }

void HistoryStore::Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    opening.Next = Opening::Step::None;
}

bool HistoryStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::Log::Error(std::string("History: ") + (error ? error : sqlite3_errmsg(db)));
    // The message is allocated by SQLite and has to go back through its own free, which accepts
    // null.
    sqlite3_free(error);
    return false;
}

// A newly created database answers 0, which makes Migrate run from the first step. A failed read
// gives -1, which Open treats like an unreadable file.
int HistoryStore::UserVersion() {
    Statement s(db, "PRAGMA user_version");
    return s.Ok() && s.Step() == SQLITE_ROW ? sqlite3_column_int(*s, 0) : -1;
}

bool HistoryStore::Damaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void HistoryStore::Failed(int code) { lastError = code; }

// Reads the file's schema version and checks that the file reads as a database (its header
// and its schema). SQLITE_OK, or the code of what went wrong: SQLITE_CORRUPT for
// a file whose check finds damage.
int HistoryStore::Inspect(int& version) {
    const int code = ReadVersion(version);
    return code == SQLITE_OK ? ReadSchema() : code;
}

int HistoryStore::ReadVersion(int& version) {
    version = -1;
    Statement s(db, "PRAGMA user_version");
    const int rc = s.Ok() ? s.Step() : sqlite3_errcode(db);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    version = sqlite3_column_int(*s, 0);
    return SQLITE_OK;
}

int HistoryStore::ReadSchema() {
    // The schema is read, not every page: a whole-file check would read the whole file at every
    // start (seconds with a million games) and hold up the first read and the exit; a page found
    // broken later fails its statement with SQLITE_CORRUPT, which is logged.
    Statement s(db, "SELECT count(*) FROM sqlite_schema");
    const int rc = s.Ok() ? s.Step() : sqlite3_errcode(db);
    return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

const std::vector<std::string>& HistoryStore::ColumnsAt(int version) {
    // The columns each step of the schema adds (step i brings version i - 1 to version i); a
    // version has those of every step up to it.
    static const std::array<std::vector<std::string>, SchemaVersion + 1> added{{
        {},
        {"id", "game", "started_at", "ended_at", "ended_properly", "score", "tile_reached", "play_seconds",
         "wrong_taps", "lens_uses", "focus_used", "tap_times", "app_version"},
        {},            // the kept counts are a table of their own
        {"challenge"}, // whether a game was played against a friend's challenge
    }};
    static const auto columns = [] {
        std::array<std::vector<std::string>, SchemaVersion + 1> c;
        for (int v = 1; v <= SchemaVersion; ++v) {
            c[v] = c[v - 1];
            c[v].insert(c[v].end(), added[v].begin(), added[v].end());
        }
        return c;
    }();
    static const std::vector<std::string> none;
    return version >= 0 && version <= SchemaVersion ? columns[static_cast<std::size_t>(version)] : none;
}

// Whether the file's table of games is the one a file of `version` has: a file at version 0
// must have none yet (the first step makes it), a later one every column of its version.
bool HistoryStore::OursAt(int version) {
    std::vector<std::string> found;
    {
        Statement s(db, "SELECT name FROM pragma_table_info('games')");
        if (!s.Ok()) return false;
        while (s.Step() == SQLITE_ROW)
            if (const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(*s, 0))) found.emplace_back(name);
    }
    if (version == 0) return found.empty();
    for (const std::string& column : ColumnsAt(version))
        if (std::find(found.begin(), found.end(), column) == found.end()) return false;
    return true;
}

bool HistoryStore::Configure(bool exclusive) {
    // A game in a committed write survives the process being killed at any moment; the writes
    // run on a worker, so the wait for the disk is never the player's.
    sqlite3_busy_timeout(db, 2000);
    // Comes before the journal_mode line because SQLite does without the shared-memory file only
    // when exclusive locking is already on as WAL is first used.
    if (exclusive && !Exec("PRAGMA locking_mode=EXCLUSIVE")) return false;
    return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") && Exec("PRAGMA foreign_keys=ON");
}

// One step of the schema: a file of version `v` brought to `v + 1`.
bool HistoryStore::MigrateStep(int v) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    const std::string bump = "PRAGMA user_version=" + std::to_string(v + 1);
    if (!Exec(MigrationSteps[static_cast<std::size_t>(v)]) || !Exec(bump.c_str())) {
        Exec("ROLLBACK");
        return false;
    }
    if (!Exec("COMMIT")) return false;
    engine::Log::Info("History: schema " + std::to_string(v) + " -> " + std::to_string(v + 1));
    return true;
}

HistoryStore::OpenResult HistoryStore::Open(const std::string& file, bool exclusive) {
    BeginOpen(file, exclusive);
    for (;;)
        if (const std::optional<OpenResult> result = OpenStep()) return *result;
}

void HistoryStore::BeginOpen(const std::string& file, bool exclusive) {
    Close();
    path = file;
    lastError = SQLITE_OK;
    opening = Opening{};
    opening.Exclusive = exclusive;
    opening.Next = Opening::Step::Connect;
}

// The opening's steps, each about a frame's work in a browser: the connection, the file's
// version, its schema, its table of games, the connection's settings, then each step of the
// schema. A step that finds damage sets the file aside and starts again with a fresh one (once).
std::optional<HistoryStore::OpenResult> HistoryStore::OpenStep() {
    using Step = Opening::Step;
    Opening& o = opening;
    int code = SQLITE_OK;
    switch (o.Next) {
    case Step::None:
        return OpenResult::Failed;
    case Step::Connect:
        // A folder, a device or a FIFO in the file's place is no damaged history: it is left alone.
        if (const std::string refused = engine::RefusedFileTarget(path); !refused.empty()) {
            engine::Log::Error("History: " + refused + "; it is left as it is and this run keeps no history");
            return Finish(OpenResult::Failed);
        }
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            lastError = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
            engine::Log::Error("History: cannot open \"" + path + "\": " + (db ? sqlite3_errmsg(db) : "out of memory") +
                               "; it is left as it is");
            Close();
            return Finish(OpenResult::Failed);
        }
        sqlite3_busy_timeout(db, 2000);
        o.Next = Step::Version;
        return std::nullopt;
    case Step::Version:
        code = ReadVersion(o.Version);
        if (code != SQLITE_OK) break;
        o.Next = Step::Schema;
        return std::nullopt;
    case Step::Schema:
        code = ReadSchema();
        if (code != SQLITE_OK) break;
        if (o.Version > SchemaVersion) {
            engine::Log::Error("History: \"" + path + "\" was written by a later version of the game (schema " +
                               std::to_string(o.Version) + "); it is left as it is and this run keeps no history");
            Close();
            return Finish(OpenResult::TooNew);
        }
        o.Next = Step::Table;
        return std::nullopt;
    case Step::Table:
        o.Ours = o.Version < 0 || OursAt(o.Version);
        if (!o.Ours) {
            code = SQLITE_NOTADB;
            break;
        }
        o.Next = Step::Configure;
        return std::nullopt;
    case Step::Configure:
        if (Configure(o.Exclusive)) {
            o.Next = Step::Migrate;
            return std::nullopt;
        }
        code = sqlite3_errcode(db);
        break;
    case Step::Migrate:
        if (o.Version >= SchemaVersion) return Finish(o.MovedAside ? OpenResult::MovedAside : OpenResult::Ready);
        if (MigrateStep(o.Version)) {
            ++o.Version;
            return std::nullopt;
        }
        code = sqlite3_errcode(db);
        break;
    }
    // A failed setting or migration that leaves no error code (its transaction rolled back) ends
    // the opening with the file as it stands, as it always has.
    if (code == SQLITE_OK) return Finish(o.MovedAside ? OpenResult::MovedAside : OpenResult::Ready);
    lastError = code;
    Close();
    // Only damage is a reason to set the file aside: a full disk, an I/O or a permission
    // error, or another copy of the game holding it, leave the player's history as it is.
    if (!Damaged(code) || o.Attempt > 0) {
        engine::Log::Error("History: cannot use \"" + path + "\" (" + sqlite3_errstr(code) +
                           "); it is left as it is and this run keeps no history");
        return Finish(OpenResult::Failed);
    }
    const std::string aside = path + ".unreadable-" + Stamp();
    std::string error = MoveIfThere(path, aside);
    if (error.empty()) error = MoveIfThere(path + "-wal", aside + "-wal");
    if (error.empty()) error = MoveIfThere(path + "-shm", aside + "-shm");
    if (!error.empty()) {
        engine::Log::Error("History: \"" + path + "\" cannot be read nor moved aside (" + error +
                           "); this run keeps no history");
        return Finish(OpenResult::Failed);
    }
    engine::Log::Error("History: \"" + path + "\" " +
                       (o.Ours ? "could not be read" : "holds a table of games that is not the game's") +
                       "; kept as \"" + aside + "\", a fresh history starts");
    o.MovedAside = true;
    ++o.Attempt;
    o.Version = -1;
    o.Ours = true;
    o.Next = Step::Connect;
    return std::nullopt;
}

HistoryStore::OpenResult HistoryStore::Finish(OpenResult result) {
    opening.Next = Opening::Step::None;
    return result;
}

bool HistoryStore::OpenToRead(const std::string& file, std::string& why) {
    Close();
    path = file;
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        why = "there is no history at \"" + file + "\"";
        return false;
    }
    if (const std::string refused = engine::RefusedFileTarget(file); !refused.empty()) {
        why = refused;
        return false;
    }
    // Read only: the file is never created, migrated nor moved, whatever it holds. Without a
    // write-ahead log beside it no copy of the game is writing it, and all it holds is in the
    // file: opened as unchanging, nothing is made beside it either (no log, no shared index).
    std::string name = file;
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX;
    if (!std::filesystem::exists(file + "-wal", ec)) {
        name = "file:";
        for (unsigned char c : std::filesystem::absolute(file, ec).string()) {
            static const char* hex = "0123456789ABCDEF";
            if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
                name += '%';
                name += hex[c >> 4];
                name += hex[c & 15];
            } else name += static_cast<char>(c);
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        why = "\"" + file + "\" cannot be opened (" + (db ? sqlite3_errmsg(db) : "out of memory") + ")";
        Close();
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    int version = -1;
    const int code = Inspect(version);
    if (code != SQLITE_OK) why = "\"" + file + "\" cannot be read (" + sqlite3_errstr(code) + ")";
    else if (version > SchemaVersion)
        why = "\"" + file + "\" was written by a later version of the game (schema " + std::to_string(version) + ")";
    else if (version < 1 || !OursAt(version))
        why = "\"" + file + "\" is not a history of the game";
    if (why.empty()) return true;
    Close();
    return false;
}

// Without the CREATE flag a missing file is a failure and no empty one is made. SQLite reads the
// content only at the first statement, so true means the file could be opened, not that it holds
// the games table.
bool HistoryStore::OpenReadOnly(const std::string& file) {
    Close();
    path = file;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    return true;
}

// Lowest byte first: 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F. Times reverses
// this, so the two must change together, and files already written keep the old layout.
std::string HistoryStore::Blob(const std::vector<float>& times) {
    // Little-endian 32-bit floats whatever the machine, so a file moves between machines.
    std::string out;
    out.reserve(times.size() * 4);
    for (float t : times) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &t, sizeof bits);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
    }
    return out;
}

std::vector<float> HistoryStore::Times(const void* data, int bytes) {
    std::vector<float> out;
    if (!data || bytes <= 0) return out;
    const auto* p = static_cast<const unsigned char*>(data);
    // Only whole groups of four bytes are read: a blob of 10 bytes gives two floats and its last
    // two bytes are ignored.
    for (int i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(p[i + b]) << (8 * b);
        float t = 0;
        std::memcpy(&t, &bits, sizeof t);
        out.push_back(t);
    }
    return out;
}

std::int64_t HistoryStore::Insert(const GameRecord& g) {
    if (!db) return 0;
    Statement s(db,
                "INSERT INTO games (game, started_at, ended_at, ended_properly, score, tile_reached, play_seconds,"
                " wrong_taps, lens_uses, focus_used, tap_times, app_version, challenge) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (!s.Ok()) {
        Failed(sqlite3_errcode(db));
        return 0;
    }
    s.Bind(1, GameTypeName(g.Game));
    s.Bind(2, g.StartedAtMs);
    s.Bind(3, g.EndedAtMs);
    s.Bind(4, std::int64_t{g.EndedProperly});
    s.Bind(5, g.Score);
    s.Bind(6, std::int64_t{g.TileReached});
    s.Bind(7, g.PlaySeconds);
    s.Bind(8, std::int64_t{g.WrongTaps});
    s.Bind(9, std::int64_t{g.LensUses});
    s.Bind(10, std::int64_t{g.FocusUsed});
    s.BindBlob(11, Blob(g.TapTimes));
    s.Bind(12, g.AppVersion);
    s.Bind(13, std::int64_t{g.Challenge});
    // A single statement is its own transaction.
    const int rc = s.Step();
    if (rc == SQLITE_DONE) return sqlite3_last_insert_rowid(db);
    Failed(rc);
    return 0;
}

// The first game that fails undoes those before it. An empty list commits an empty transaction and
// counts as success.
bool HistoryStore::InsertAll(const std::vector<GameRecord>& games) {
    if (!db || !Exec("BEGIN IMMEDIATE")) return false;
    for (const GameRecord& g : games)
        if (Insert(g) == 0) {
            Exec("ROLLBACK");
            return false;
        }
    return Exec("COMMIT");
}

bool HistoryStore::Checkpoint() { return db && Exec("PRAGMA wal_checkpoint(TRUNCATE)"); }

bool HistoryStore::Clear() {
    if (!db || !Exec("BEGIN IMMEDIATE")) return false;
    if (!Exec("DELETE FROM games") || !Exec("DELETE FROM game_counts")) {
        Exec("ROLLBACK");
        return false;
    }
    return Exec("COMMIT");
}

bool HistoryStore::SetReadOnly(bool on) { return db && Exec(on ? "PRAGMA query_only=1" : "PRAGMA query_only=0"); }

std::vector<GameRecord> HistoryStore::Query(const char* sql, GameType game, std::int64_t number, bool withTimes) {
    std::vector<GameRecord> out;
    if (!db) return out;
    Statement s(db, sql);
    if (!s.Ok()) return out;
    s.Bind(1, GameTypeName(game));
    if (sqlite3_bind_parameter_count(*s) >= 2) s.Bind(2, number);
    while (s.Step() == SQLITE_ROW)
        if (auto row = Row(*s, withTimes)) out.push_back(std::move(*row));
    return out;
}

HistoryStore::Summary HistoryStore::Summarise(GameType game) {
    Summary sum;
    if (!db) return sum;
    {
        Statement s(db, "SELECT played, completed FROM game_counts WHERE game = ?");
        if (!s.Ok()) return sum;
        s.Bind(1, GameTypeName(game));
        if (s.Step() == SQLITE_ROW) {
            sum.Played = sqlite3_column_int64(*s, 0);
            sum.Completed = sqlite3_column_int64(*s, 1);
        }
    }
    // The earliest of equal bests is the one that set the record.
    const std::string sql = std::string("SELECT ") + Columns + " FROM games WHERE game = ? AND ended_properly = 1"
                            " ORDER BY score " + (GameRecord::HigherIsBetter(game) ? "DESC" : "ASC") + ", id LIMIT 1";
    auto best = Query(sql.c_str(), game, 1, false);
    if (!best.empty()) sum.Best = best.front();
    return sum;
}

std::vector<GameRecord> HistoryStore::Recent(GameType game, int limit, bool countedOnly) {
    const char* all = "SELECT * FROM (SELECT id, game, started_at, ended_at, ended_properly, score, tile_reached,"
                      " play_seconds, wrong_taps, lens_uses, focus_used, app_version, tap_times, challenge FROM games"
                      " WHERE game = ? AND ended_properly IN (0, 1) ORDER BY id DESC LIMIT ?) ORDER BY id";
    const char* counted = "SELECT * FROM (SELECT id, game, started_at, ended_at, ended_properly, score, tile_reached,"
                          " play_seconds, wrong_taps, lens_uses, focus_used, app_version, tap_times, challenge FROM games"
                          " WHERE game = ? AND ended_properly = 1 ORDER BY id DESC LIMIT ?) ORDER BY id";
    return Query(countedOnly ? counted : all, game, limit, false);
}

std::optional<double> HistoryStore::BestBefore(GameType game, std::int64_t beforeId) {
    if (!db) return std::nullopt;
    const char* sql = GameRecord::HigherIsBetter(game)
                          ? "SELECT max(score) FROM games WHERE game = ? AND ended_properly = 1 AND id < ?"
                          : "SELECT min(score) FROM games WHERE game = ? AND ended_properly = 1 AND id < ?";
    Statement s(db, sql);
    if (!s.Ok()) return std::nullopt;
    s.Bind(1, GameTypeName(game));
    s.Bind(2, beforeId);
    // max and min over no rows still return one row, holding NULL, so the type is checked too;
    // otherwise a game with no earlier score would get a best of 0.
    if (s.Step() != SQLITE_ROW || sqlite3_column_type(*s, 0) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(*s, 0);
}

std::vector<GameRecord> HistoryStore::All() {
    std::vector<GameRecord> out;
    if (!db) return out;
    const std::string sql = std::string("SELECT ") + Columns + " FROM games WHERE" + ValidRows + " ORDER BY id";
    Statement s(db, sql.c_str());
    if (!s.Ok()) return out;
    while (s.Step() == SQLITE_ROW)
        if (auto row = Row(*s, true)) out.push_back(std::move(*row));
    if (const std::int64_t left = Count() - static_cast<std::int64_t>(out.size()); left > 0)
        engine::Log::Error("History: " + std::to_string(left) + " rows of \"" + path +
                           "\" are no game of this game (an unknown name or ending) and were left out");
    return out;
}

std::int64_t HistoryStore::Count() {
    if (!db) return 0;
    // Every row of the file, those no game wrote included (the export and the full read compare
    // with it); the screens read the kept counts instead.
    Statement s(db, "SELECT count(*) FROM games");
    return s.Ok() && s.Step() == SQLITE_ROW ? sqlite3_column_int64(*s, 0) : 0;
}

} // namespace quorrel
