// The database itself: what a written game reads back as, the schema version and its migration,
// files that cannot be read, files of a later version, and texts that must stay data.
#include <fstream>
#include <functional>
#include <optional>

#include <sqlite3.h>

#include "history/HistoryFixture.h"
#include "history/HistoryStore.h"

namespace quorrel {

namespace {

using HistoryStoreTest = HistoryFixture;

std::string Pragma(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The text is copied into out before this, because sqlite3_finalize frees it; the statement
    // goes before the connection, which sqlite3_close would otherwise refuse to close.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

TEST_F(HistoryStoreTest, AWrittenGameReadsBackWholeInWalModeAtTheSchemaVersion) {
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    GameRecord g = Game(GameType::Mirror, 31.25);
    const std::int64_t id = store.Insert(g);
    ASSERT_GT(id, 0);
    auto all = store.All();
    ASSERT_EQ(all.size(), 1u);
    const GameRecord& r = all[0];
    EXPECT_EQ(r.Id, id);
    EXPECT_EQ(r.Game, GameType::Mirror);
    EXPECT_EQ(r.StartedAtMs, g.StartedAtMs);
    EXPECT_EQ(r.EndedAtMs, g.EndedAtMs);
    EXPECT_TRUE(r.EndedProperly);
    EXPECT_EQ(r.Score, 31.25);
    EXPECT_EQ(r.TileReached, 50);
    EXPECT_EQ(r.WrongTaps, 1);
    EXPECT_EQ(r.LensUses, 2);
    EXPECT_TRUE(r.FocusUsed);
    EXPECT_EQ(r.TapTimes, g.TapTimes);
    EXPECT_EQ(r.AppVersion, "0.1.0");
    EXPECT_EQ(store.UserVersion(), HistoryStore::SchemaVersion);
    store.Close();
    // WAL mode is stored in the file, so a fresh connection reports it after the store is closed.
    EXPECT_EQ(Pragma(File(), "PRAGMA journal_mode"), "wal");
}

TEST_F(HistoryStoreTest, TextsAreBoundAsDataNeverAsSql) {
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    GameRecord g = Game(GameType::Normal, 12);
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL;
    // bound, it comes back byte for byte, and the next insert shows the table is still there.
    g.AppVersion = "1'); DROP TABLE games; --\"\n,";
    ASSERT_GT(store.Insert(g), 0);
    ASSERT_GT(store.Insert(Game(GameType::Normal, 11)), 0);
    auto all = store.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].AppVersion, g.AppVersion);
}

TEST_F(HistoryStoreTest, AFileOfAnEarlierSchemaIsMigratedAndKeepsItsOtherContent) {
    {
        // Version 0: a database that exists but has no history in it yet.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // No user_version is set, and SQLite reads that as 0.
        sqlite3_exec(db, "CREATE TABLE unrelated (x); INSERT INTO unrelated VALUES (7);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    EXPECT_EQ(store.UserVersion(), HistoryStore::SchemaVersion);
    EXPECT_GT(store.Insert(Game(GameType::Timed, 40)), 0);
    store.Close();
    EXPECT_EQ(Pragma(File(), "SELECT x FROM unrelated"), "7");
    // The migrations run one version at a time, each with its own log line, so a file at 0 passes
    // through 1.
    EXPECT_TRUE(engine::Log::Contains("schema 0 -> 1"));
    EXPECT_TRUE(engine::Log::Contains("schema 1 -> 2"));
}

TEST_F(HistoryStoreTest, AFileOfSchemaOneGainsTheChallengeColumnAndKeepsItsGames) {
    {
        // A history written before games could be challenges: the first schema, with one game.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // The old table is spelled out here and not made by the store, so it stays as the first
        // schema was: 13 columns, no challenge, no counts.
        sqlite3_exec(db,
                     "CREATE TABLE games (id INTEGER PRIMARY KEY, game TEXT NOT NULL, started_at INTEGER NOT NULL,"
                     " ended_at INTEGER NOT NULL, ended_properly INTEGER NOT NULL, score REAL NOT NULL,"
                     " tile_reached INTEGER NOT NULL, play_seconds REAL NOT NULL, wrong_taps INTEGER NOT NULL,"
                     " lens_uses INTEGER NOT NULL, focus_used INTEGER NOT NULL, tap_times BLOB NOT NULL,"
                     " app_version TEXT NOT NULL);"
                     "CREATE INDEX games_by_game ON games(game, id);"
                     "CREATE INDEX games_by_score ON games(game, ended_properly, score);"
                     "INSERT INTO games VALUES (1, 'Roman', 10, 20, 1, 33.5, 50, 33.5, 0, 0, 0, x'', '0.0.9');"
                     "PRAGMA user_version=1;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    EXPECT_EQ(store.UserVersion(), HistoryStore::SchemaVersion);
    GameRecord challenge = Game(GameType::Roman, 30.25);
    challenge.Challenge = true;
    ASSERT_GT(store.Insert(challenge), 0);
    const auto all = store.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Score, 33.5);
    EXPECT_EQ(all[0].AppVersion, "0.0.9");
    EXPECT_FALSE(all[0].Challenge) << "a game from before challenges was none";
    EXPECT_TRUE(all[1].Challenge);
    const auto recent = store.Recent(GameType::Roman, 5, false);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_TRUE(recent[1].Challenge);
    // The file says 1, so the first migration must not run on it again.
    EXPECT_FALSE(engine::Log::Contains("schema 0 -> 1"));
    EXPECT_TRUE(engine::Log::Contains("schema 1 -> 2"));
}

// A history written before the counts were kept gets them from its games, and they follow every
// write and the clearing from then on.
TEST_F(HistoryStoreTest, TheCountsOfAnOlderFileAreTakenFromItsGamesAndKeptFromThenOn) {
    {
        HistoryStore store;
        ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
        store.Insert(Game(GameType::Normal, 14));
        store.Insert(Game(GameType::Normal, 9, false));
        store.Insert(Game(GameType::Roman, 20));
    }
    {
        // Back to schema 1 as that build left it: the games only.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // The challenge column stays in games, so the migration meets a file marked 1 that already
        // has it, and has to add the counts without failing on that column.
        sqlite3_exec(db, "DROP TRIGGER games_counted; DROP TABLE game_counts; PRAGMA user_version=1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    engine::Log::Clear();
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    EXPECT_TRUE(engine::Log::Contains("schema 1 -> 2"));
    auto normal = store.Summarise(GameType::Normal);
    // 14 was completed and 9 was not, so the two Normal games give Played 2 and Completed 1.
    EXPECT_EQ(normal.Played, 2);
    EXPECT_EQ(normal.Completed, 1);
    EXPECT_EQ(store.Summarise(GameType::Roman).Played, 1);
    EXPECT_EQ(store.Summarise(GameType::Mirror).Played, 0);
    store.Insert(Game(GameType::Normal, 12));
    store.Insert(Game(GameType::Mirror, 30, false));
    normal = store.Summarise(GameType::Normal);
    EXPECT_EQ(normal.Played, 3);
    EXPECT_EQ(normal.Completed, 2);
    EXPECT_EQ(store.Summarise(GameType::Mirror).Completed, 0);
    EXPECT_EQ(store.Count(), 5);
    ASSERT_TRUE(store.Clear());
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.Summarise(GameType::Normal).Played, 0);
    store.Insert(Game(GameType::Normal, 11));
    // A count that restarts at 1 shows that clearing reset the counts and left in place what keeps
    // them.
    EXPECT_EQ(store.Summarise(GameType::Normal).Played, 1);
    EXPECT_EQ(Pragma(File(), "SELECT count(*) FROM games"), "1");
}

TEST_F(HistoryStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndAFreshOneStarts) {
    // The length is given because the header's sixteenth byte is a zero, at which a string built
    // from the literal alone would stop.
    const std::string header("SQLite format 3\0", 16);
    for (const std::string& start : {std::string("this is not a database at all\n"), header}) {
        // Each start gets an empty folder, or the file set aside in the first round would be
        // counted again in the second.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            // A plain text file, and one that starts like a database and then is garbage.
            std::ofstream out(File(), std::ios::binary);
            out << start;
            // Adds 400 times 24, or 9600 bytes, so the file reaches well past SQLite's 100-byte
            // header.
            for (int i = 0; i < 400; ++i) out << "xxxxxxxxxxxxxxxxxxxxxxxx";
        }
        engine::Log::Clear();
        HistoryStore store;
        EXPECT_EQ(store.Open(File()), HistoryStore::OpenResult::MovedAside) << start;
        EXPECT_GT(store.Insert(Game(GameType::Normal, 20)), 0);
        EXPECT_EQ(store.Count(), 1);
        store.Close();
        int aside = 0;
        for (auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().rfind("history.sqlite3.unreadable-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1);
        EXPECT_TRUE(engine::Log::Contains("could not be read; kept as"));
    }
}

TEST_F(HistoryStoreTest, OpeningInStepsEndsAsOpeningAtOnceDoesForEveryKindOfFile) {
    // make leaves the file as the case needs it, and result is what the opening must end with.
    struct Case {
        const char* what;
        std::function<void()> make;
        HistoryStore::OpenResult result;
    };
    const std::string header("SQLite format 3\0", 16);
    const std::vector<Case> cases{
        {"no file", [] {}, HistoryStore::OpenResult::Ready},
        {"schema 0", [&] {
             sqlite3* db = nullptr;
             sqlite3_open(File().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE unrelated (x);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }, HistoryStore::OpenResult::Ready},
        {"damaged", [&] {
             std::ofstream out(File(), std::ios::binary);
             out << header;
             for (int i = 0; i < 400; ++i) out << "xxxxxxxxxxxxxxxxxxxxxxxx";
         }, HistoryStore::OpenResult::MovedAside},
        {"later version", [&] {
             sqlite3* db = nullptr;
             sqlite3_open(File().c_str(), &db);
             sqlite3_exec(db, "PRAGMA user_version=99;", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }, HistoryStore::OpenResult::TooNew},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make();
        HistoryStore store;
        store.BeginOpen(File());
        // Empty while the opening has more to do; the limit of 50 turns an opening that does not
        // end into a failure at the ASSERT_TRUE.
        std::optional<HistoryStore::OpenResult> result;
        int steps = 0;
        while (!(result = store.OpenStep()) && steps < 50) ++steps;
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(*result, c.result) << c.what;
        // steps counts the calls that gave no result, so more than one means at least three calls:
        // the work was really spread out.
        EXPECT_GT(steps, 1) << c.what;
        if (c.result == HistoryStore::OpenResult::TooNew) {
            EXPECT_FALSE(store.IsOpen()) << c.what;
            continue;
        }
        EXPECT_EQ(store.UserVersion(), HistoryStore::SchemaVersion) << c.what;
        EXPECT_GT(store.Insert(Game(GameType::Normal, 20)), 0) << c.what;
    }
}

TEST_F(HistoryStoreTest, AFileOfALaterVersionIsLeftAloneAndNotWritten) {
    {
        HistoryStore store;
        ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
        store.Insert(Game(GameType::Normal, 20));
    }
    {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // Any number above SchemaVersion will do; the tables are those of this version, so the
        // number alone must stop the opening.
        sqlite3_exec(db, "PRAGMA user_version=9", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    HistoryStore store;
    EXPECT_EQ(store.Open(File()), HistoryStore::OpenResult::TooNew);
    EXPECT_EQ(store.Insert(Game(GameType::Normal, 19)), 0);
    EXPECT_EQ(Pragma(File(), "SELECT count(*) FROM games"), "1");
    EXPECT_EQ(Pragma(File(), "PRAGMA user_version"), "9");
}

TEST_F(HistoryStoreTest, TheBestIsTheLowestCompletedTimeOrTheHighestTileAndTheEarliestOfEquals) {
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    store.Insert(Game(GameType::Normal, 14));
    // The ids run 1 for 14, 2 for this 11, 3 for the lost 9 and 4 for the second 11; of the equal
    // times the lower id wins.
    const auto first11 = store.Insert(Game(GameType::Normal, 11));
    store.Insert(Game(GameType::Normal, 9, false)); // lost: not a result
    store.Insert(Game(GameType::Normal, 11));
    store.Insert(Game(GameType::Timed, 33));
    store.Insert(Game(GameType::Timed, 41));
    // The highest of the three, but not counted, so 41 stays the best.
    store.Insert(Game(GameType::Timed, 60, false));

    auto normal = store.Summarise(GameType::Normal);
    EXPECT_EQ(normal.Played, 4);
    EXPECT_EQ(normal.Completed, 3);
    ASSERT_TRUE(normal.Best);
    EXPECT_EQ(normal.Best->Id, first11);
    auto timed = store.Summarise(GameType::Timed);
    ASSERT_TRUE(timed.Best);
    EXPECT_EQ(timed.Best->Score, 41);
    EXPECT_FALSE(store.Summarise(GameType::Roman).Best);

    // The last two Normal games are the lost 9 and the second 11; with false the lost one is
    // included, with true below it is left out and three remain.
    auto recent = store.Recent(GameType::Normal, 2, false);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].Score, 9); // oldest first
    EXPECT_EQ(recent[1].Score, 11);
    EXPECT_EQ(store.Recent(GameType::Normal, 100, true).size(), 3u);
    // Looks at games with a lower id: before id 2 there is just the 14, and before id 1 there is
    // none, which gives an empty result.
    EXPECT_EQ(store.BestBefore(GameType::Normal, first11), 14);
    EXPECT_FALSE(store.BestBefore(GameType::Normal, 1));

    EXPECT_TRUE(store.Clear());
    EXPECT_EQ(store.Count(), 0);
}

// Only damage sets a file aside; what says nothing of the file (a full disk, I/O, permissions,
// another copy holding it) leaves it as it is.
TEST_F(HistoryStoreTest, OnlyADamagedFileOrNoDatabaseIsReasonToSetItAside) {
    // SQLITE_CORRUPT_INDEX is an extended code that holds SQLITE_CORRUPT in its low byte, so
    // Damaged cannot compare with the plain codes alone.
    for (int code : {SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CORRUPT_INDEX}) EXPECT_TRUE(HistoryStore::Damaged(code)) << code;
    for (int code : {SQLITE_FULL, SQLITE_IOERR, SQLITE_IOERR_WRITE, SQLITE_IOERR_SHMSIZE, SQLITE_CANTOPEN, SQLITE_READONLY,
                     SQLITE_PERM, SQLITE_BUSY, SQLITE_LOCKED, SQLITE_NOMEM, SQLITE_ERROR})
        EXPECT_FALSE(HistoryStore::Damaged(code)) << sqlite3_errstr(code);
    // A folder or a device in the file's place is left as it is.
    std::filesystem::create_directory(File());
    HistoryStore store;
    // SQLite cannot open a folder; the result must be Failed with the folder still in place, not
    // moved aside.
    EXPECT_EQ(store.Open(File()), HistoryStore::OpenResult::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    std::filesystem::remove(File());
    std::filesystem::create_symlink("/dev/null", File());
    EXPECT_EQ(store.Open(File()), HistoryStore::OpenResult::Failed);
    // is_symlink looks at the link itself, so this fails if the name was taken over by a plain
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    for (auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos);
}

// A table of games that is not the one its version has is someone else's: set aside, and a fresh
// history keeps the games from then on.
TEST_F(HistoryStoreTest, ATableOfGamesWithoutItsVersionsColumnsIsNotOursAndIsSetAside) {
    EXPECT_EQ(HistoryStore::ColumnsAt(1).size(), 13u);
    EXPECT_EQ(HistoryStore::ColumnsAt(HistoryStore::SchemaVersion).size(), 14u); // and the challenge mark
    // The first claims version 1 but has 2 columns in place of 13; the second has no version, so
    // it reads as 0, yet a games table is already there.
    for (const char* setup : {"CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT); PRAGMA user_version=1;",
                              "CREATE TABLE games (id INTEGER PRIMARY KEY, game TEXT);"}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        engine::Log::Clear();
        HistoryStore store;
        // Told by the columns, since both files are valid databases that SQLite opens without
        // complaint.
        EXPECT_EQ(store.Open(File()), HistoryStore::OpenResult::MovedAside) << setup;
        EXPECT_TRUE(engine::Log::Contains("holds a table of games that is not the game's")) << setup;
        EXPECT_GT(store.Insert(Game(GameType::Normal, 20)), 0) << setup;
    }
}

// Rows the game never writes (a name it does not know, an ending that is neither) are left out of
// every read, so they neither show as another game nor count twice.
TEST_F(HistoryStoreTest, RowsNoGameWroteAreLeftOutOfEveryRead) {
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    store.Insert(Game(GameType::Normal, 20));
    store.Insert(Game(GameType::Normal, 25, false));
    store.Close();
    sqlite3* db = nullptr;
    sqlite3_open(File().c_str(), &db);
    // Both rows are copies of game 1 with a new id from the NULL. Their scores of 1 and 2 would
    // beat the real 20, so either would show as the best if a read let it in.
    sqlite3_exec(db, "INSERT INTO games SELECT NULL, 'Chess', started_at, ended_at, 1, 1, tile_reached, play_seconds,"
                     " wrong_taps, lens_uses, focus_used, tap_times, app_version, challenge FROM games WHERE id = 1;"
                     "INSERT INTO games SELECT NULL, game, started_at, ended_at, 7, 2, tile_reached, play_seconds,"
                     " wrong_taps, lens_uses, focus_used, tap_times, app_version, challenge FROM games WHERE id = 1;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    // Count takes every row in the table, so the added ones are in it; All returns just the two
    // real games.
    EXPECT_EQ(store.Count(), 4);
    const auto all = store.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("2 rows"));
    const auto sum = store.Summarise(GameType::Normal);
    // The row with ending 7 carries the name Normal, yet adds to neither Played nor Completed.
    EXPECT_EQ(sum.Played, 2);
    EXPECT_EQ(sum.Completed, 1);
    ASSERT_TRUE(sum.Best);
    EXPECT_EQ(sum.Best->Score, 20);
    EXPECT_EQ(store.Recent(GameType::Normal, 10, false).size(), 2u);
}

// The export's reading: never a file made, migrated or moved, and a reason when there is nothing.
TEST_F(HistoryStoreTest, ReadingForAnExportChangesNothingAndSaysWhyWhenThereIsNothingToRead) {
    HistoryStore store;
    std::string why;
    // A plain open would create the missing file, so this one has to refuse and leave the folder
    // as it is.
    EXPECT_FALSE(store.OpenToRead(File(), why));
    EXPECT_NE(why.find("there is no history"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    store.Insert(Game(GameType::Roman, 40));
    store.Close();
    why.clear();
    ASSERT_TRUE(store.OpenToRead(File(), why)) << why;
    EXPECT_EQ(store.All().size(), 1u);
    store.Close();
    // Reading a WAL database normally puts a -shm file beside it, and an export must leave nothing
    // of the kind.
    EXPECT_FALSE(std::filesystem::exists(File() + "-shm")) << "a history at rest is read without a file beside it";
    const struct {
        const char* Sql;
        const char* Why;
    } cases[] = {{"PRAGMA user_version=9", "later version"}, {"PRAGMA user_version=0", "not a history"}};
    for (const auto& c : cases) {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        sqlite3_exec(db, c.Sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        why.clear();
        EXPECT_FALSE(store.OpenToRead(File(), why)) << c.Sql;
        EXPECT_NE(why.find(c.Why), std::string::npos) << why;
    }
    // Still 0 from the last case, where Open would have migrated it to SchemaVersion.
    EXPECT_EQ(Pragma(File(), "PRAGMA user_version"), "0") << "nothing was migrated";
    { std::ofstream(File(), std::ios::binary | std::ios::trunc) << std::string(5000, 'x'); }
    why.clear();
    EXPECT_FALSE(store.OpenToRead(File(), why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
    // The same 5000 bytes under the same name: Open would have moved this file aside and started a
    // new one.
    EXPECT_EQ(std::filesystem::file_size(File()), 5000u);
}

} // namespace

} // namespace quorrel
