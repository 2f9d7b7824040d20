// The database itself: what a written game reads back as, the schema version and its migration,
// files that cannot be read, files of a later version, and texts that must stay data.
#include <fstream>

#include <sqlite3.h>

#include "history/HistoryStore.h"
#include "history/HistoryFixture.h"

namespace {

using HistoryStoreTest = HistoryFixture;

std::string Pragma(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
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
    EXPECT_EQ(Pragma(File(), "PRAGMA journal_mode"), "wal");
}

TEST_F(HistoryStoreTest, TextsAreBoundAsDataNeverAsSql) {
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    GameRecord g = Game(GameType::Normal, 12);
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
        sqlite3_exec(db, "CREATE TABLE unrelated (x); INSERT INTO unrelated VALUES (7);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    HistoryStore store;
    ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
    EXPECT_EQ(store.UserVersion(), HistoryStore::SchemaVersion);
    EXPECT_GT(store.Insert(Game(GameType::Timed, 40)), 0);
    store.Close();
    EXPECT_EQ(Pragma(File(), "SELECT x FROM unrelated"), "7");
    EXPECT_TRUE(engine::Log::Contains("schema 0 -> 1"));
    EXPECT_TRUE(engine::Log::Contains("schema 1 -> 2"));
}

TEST_F(HistoryStoreTest, AFileOfSchemaOneGainsTheChallengeColumnAndKeepsItsGames) {
    {
        // A history written before games could be challenges: the first schema, with one game.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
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
    EXPECT_FALSE(engine::Log::Contains("schema 0 -> 1"));
    EXPECT_TRUE(engine::Log::Contains("schema 1 -> 2"));
}

TEST_F(HistoryStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndAFreshOneStarts) {
    const std::string header("SQLite format 3\0", 16);
    for (const std::string& start : {std::string("this is not a database at all\n"), header}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            // A plain text file, and one that starts like a database and then is garbage.
            std::ofstream out(File(), std::ios::binary);
            out << start;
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

TEST_F(HistoryStoreTest, AFileOfALaterVersionIsLeftAloneAndNotWritten) {
    {
        HistoryStore store;
        ASSERT_EQ(store.Open(File()), HistoryStore::OpenResult::Ready);
        store.Insert(Game(GameType::Normal, 20));
    }
    {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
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
    const auto first11 = store.Insert(Game(GameType::Normal, 11));
    store.Insert(Game(GameType::Normal, 9, false)); // lost: not a result
    store.Insert(Game(GameType::Normal, 11));
    store.Insert(Game(GameType::Timed, 33));
    store.Insert(Game(GameType::Timed, 41));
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

    auto recent = store.Recent(GameType::Normal, 2, false);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].Score, 9); // oldest first
    EXPECT_EQ(recent[1].Score, 11);
    EXPECT_EQ(store.Recent(GameType::Normal, 100, true).size(), 3u);
    EXPECT_EQ(store.BestBefore(GameType::Normal, first11), 14);
    EXPECT_FALSE(store.BestBefore(GameType::Normal, 1));

    EXPECT_TRUE(store.Clear());
    EXPECT_EQ(store.Count(), 0);
}

} // namespace
