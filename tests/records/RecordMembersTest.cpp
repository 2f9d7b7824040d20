// The record of each game: what the play screen shows, when a game sets a new record, and what
// reaches the preferences file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/Modes.h"
#include "stores/MyUtility.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace quorrel {

namespace {

using engine::Preferences;

// Drives the record functions of MyUtility directly, against a preferences file in a temporary
// folder. Load picks the game and reads its record as the baseline, Finish hands in a result and
// has it compared, and StoredTime and StoredTiles reopen the file to see what was really written.
// The result and the baseline travel through MyUtility's static members, so a Load has to come
// before the Finish that is measured against it. Times and tiles are two separate kinds of record:
// a lower time wins, a higher tile wins.
class RecordMembersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Preferences::Open(folder.String());
    }

    // Starts the game as the play scene does: its record is loaded first.
    static void Load(GameType game) {
        // LoadScores takes no argument and finds its game through Modes::Mode, so the mode has to
        // be set first.
        Modes::Mode = game;
        MyUtility::LoadScores();
    }
    // Ends it as the play scene does and compares it with the record.
    static void Finish(float elapsedTime, std::int32_t tileReached, bool endedProperly = true) {
        // SetHighScore reads the result from these three members, so all of them are assigned
        // before the call.
        MyUtility::EndedProperly = endedProperly;
        MyUtility::ElapsedTime = elapsedTime;
        MyUtility::TileReached = tileReached;
        MyUtility::SetHighScore();
    }
    // What the file holds, read by a fresh open as the next run would.
    std::optional<float> StoredTime(const std::string& key) const {
        // Opening the folder again replaces the entries in memory with those of the file, so a
        // change that was never saved is gone afterwards, for the rest of the test too. HasKey is
        // asked first so that a missing entry comes back as nullopt and not as the default -1.
        Preferences::Open(folder.String());
        if (!Preferences::HasKey(key)) return std::nullopt;
        return Preferences::GetFloat(key, -1.0f);
    }
    std::optional<std::int32_t> StoredTiles(const std::string& key) const {
        Preferences::Open(folder.String());
        if (!Preferences::HasKey(key)) return std::nullopt;
        return Preferences::GetInt(key, -1);
    }

    // Built with the fixture object, so the folder is there before SetUp opens the preferences in
    // it; each test has a fixture object of its own.
    TempFolder folder{"records"};
};

} // namespace

// Times are rounded to two decimals, so 9.999 reads "10.00s". A stored 0 (Infinite) reads the same
// as no entry at all (Reverse, Roman).
TEST_F(RecordMembersTest, LoadScoresComposesTheRecordText) {
    Preferences::SetInt("Timed", 37);
    Preferences::SetInt("Infinite", 0);
    Preferences::SetFloat("Normal", 12.5f);
    Preferences::SetFloat("Mirror", 9.999f);
    const struct {
        GameType Game;
        const char* Expected;
    } cases[] = {
        {GameType::Timed, "Tile: 37"}, {GameType::Infinite, "---"}, {GameType::Normal, "12.50s"},
        {GameType::Mirror, "10.00s"},  {GameType::Reverse, "---"},  {GameType::Roman, "---"},
    };
    for (const auto& c : cases) {
        // Three of the cases expect "---", so without clearing, a line logged for an earlier game
        // could satisfy the check of a later one.
        engine::Log::Clear();
        Load(c.Game);
        EXPECT_EQ(MyUtility::GameHighscoreText, c.Expected) << GameTypeName(c.Game);
        EXPECT_TRUE(engine::Log::Contains(c.Expected)) << GameTypeName(c.Game);
    }
    // Without an entry the baseline is the largest finite float, which lets the ordinary "lower is
    // better" comparison accept a first time.
    Load(GameType::Reverse);
    EXPECT_EQ(MyUtility::TimeHighscore, RecordMembers::NoTimeRecord);
    EXPECT_EQ(RecordMembers::NoTimeRecord, 3.4028235e38f);
}

TEST_F(RecordMembersTest, EachKindKeepsTheRecordOfTheGameLastLoadedForIt) {
    Preferences::SetInt("Timed", 37);
    Preferences::SetFloat("Normal", 12.5f);
    // Loading Normal fills only TimeHighscore; the 37 that Timed left in TileHighscore has to
    // survive it.
    Load(GameType::Timed);
    Load(GameType::Normal);
    EXPECT_EQ(MyUtility::TileHighscore, 37);
    EXPECT_EQ(MyUtility::TimeHighscore, 12.5f);
}

TEST_F(RecordMembersTest, OnlyAStrictlyBetterScoreIsANewRecord) {
    const struct {
        GameType Game;
        std::optional<float> StoredTime;
        std::optional<std::int32_t> StoredTiles;
        float Elapsed;
        std::int32_t Reached;
        bool NewRecord;
    } cases[] = {
        {GameType::Normal, std::nullopt, std::nullopt, 95.25f, 0, true}, // any time beats no record
        {GameType::Reverse, 30.0f, std::nullopt, 29.99f, 0, true},
        {GameType::Roman, 30.0f, std::nullopt, 30.0f, 50, false},       // equal is no record
        {GameType::Mirror, 30.0f, std::nullopt, 30.01f, 50, false},
        {GameType::Timed, std::nullopt, std::nullopt, 60.0f, 0, false}, // 0 is not above no record
        {GameType::Timed, std::nullopt, std::nullopt, 60.0f, 1, true},
        {GameType::Infinite, std::nullopt, 37, 5.0f, 37, false},
        {GameType::Infinite, std::nullopt, 37, 5.0f, 38, true},
        {GameType::Timed, std::nullopt, 37, 60.0f, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameTypeName(c.Game) + " elapsed " + std::to_string(c.Elapsed) + " reached " +
                     std::to_string(c.Reached));
        // Timed and Infinite come up more than once, so each case starts without the entries of
        // the one before.
        Preferences::DeleteAll();
        if (c.StoredTime) Preferences::SetFloat(GameTypeName(c.Game), *c.StoredTime);
        if (c.StoredTiles) Preferences::SetInt(GameTypeName(c.Game), *c.StoredTiles);
        Preferences::Save();
        Load(c.Game);
        Finish(c.Elapsed, c.Reached);

        EXPECT_EQ(MyUtility::NewHighscore, c.NewRecord);
        const std::string key = GameTypeName(c.Game);
        if (Modes::TimeBasedGame()) {
            // Without a new record the file must hold just what was seeded, and that includes
            // nothing: Timed with 0 tiles may not create an entry.
            EXPECT_EQ(StoredTiles(key), c.NewRecord ? std::optional(c.Reached) : c.StoredTiles);
            // A new record moves the baseline in memory as well as the file. With none stored it
            // is 0 for tiles but NoTimeRecord for times, since the two kinds compare in opposite
            // directions.
            EXPECT_EQ(MyUtility::TileHighscore, c.NewRecord ? c.Reached : c.StoredTiles.value_or(0));
        } else {
            EXPECT_EQ(StoredTime(key), c.NewRecord ? std::optional(c.Elapsed) : c.StoredTime);
            EXPECT_EQ(MyUtility::TimeHighscore, c.NewRecord ? c.Elapsed : c.StoredTime.value_or(RecordMembers::NoTimeRecord));
        }
    }
}

TEST_F(RecordMembersTest, ComparesWithTheLoadedRecordAndLeavesAnEqualOneUnwritten) {
    Preferences::SetFloat("Normal", 12.5f);
    Load(GameType::Normal);
    // The entry changes behind the store's back; the game still measures against 12.5.
    Preferences::SetFloat("Normal", 10.0f);
    Preferences::SetInt("vibration", 0); // an unsaved change of another screen
    Finish(12.5f, 50);
    EXPECT_FALSE(MyUtility::NewHighscore);
    EXPECT_FALSE(Preferences::Dirty()) << "a game that ended properly saves even without a record";
    EXPECT_EQ(StoredTime("Normal"), 10.0f) << "an equal time must not be written";

    // 11.0 is worse than the 10.0 in the preferences but better than the 12.5 loaded earlier, so
    // it counts as a record only because the comparison uses the loaded value.
    Preferences::SetFloat("Normal", 10.0f);
    Finish(11.0f, 50);
    EXPECT_TRUE(MyUtility::NewHighscore);
    EXPECT_EQ(StoredTime("Normal"), 11.0f);
}

TEST_F(RecordMembersTest, GameThatDidNotEndProperlyTouchesNothing) {
    Preferences::SetFloat("Normal", 30.0f);
    Preferences::Save();
    Load(GameType::Normal);
    MyUtility::NewHighscore = true; // left over from an earlier game
    Preferences::SetInt("vibration", 0);
    // One second would easily beat 30, so only the false passed for endedProperly keeps this from
    // being a record.
    Finish(1.0f, 12, false);

    EXPECT_FALSE(MyUtility::NewHighscore);
    EXPECT_EQ(MyUtility::TimeHighscore, 30.0f);
    EXPECT_EQ(Preferences::GetFloat("Normal"), 30.0f);
    // Has to be checked before StoredTime, which reopens the file and drops the unsaved vibration
    // change. That the key is then missing confirms that nothing was saved.
    EXPECT_TRUE(Preferences::Dirty()) << "nothing may be saved";
    EXPECT_EQ(StoredTime("Normal"), 30.0f);
    EXPECT_FALSE(Preferences::HasKey("vibration"));
    EXPECT_TRUE(engine::Log::Contains("Normal"));
}

TEST_F(RecordMembersTest, AStoredRecordNoGameCouldBeatCountsAsNoneAndTheNextGameSetsOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // No time is below NaN, minus infinity, a negative value or zero, so such an entry would block
    // records for good. The tiny positive values are refused too, as is plus infinity.
    for (float stored : {nan, -inf, inf, -3.5f, 0.0f, 1e-45f, 0.0009f}) {
        Preferences::SetFloat("Normal", stored);
        engine::Log::Clear();
        Load(GameType::Normal);
        EXPECT_EQ(MyUtility::GameHighscoreText, "---") << stored;
        EXPECT_EQ(MyUtility::TimeHighscore, RecordMembers::NoTimeRecord) << stored;
        EXPECT_TRUE(engine::Log::Contains("The stored record of Normal")) << stored;
        // The refused entry was replaced by NoTimeRecord as the baseline, so an ordinary time
        // beats it and overwrites the bad value in the file.
        Finish(42.25f, 50);
        EXPECT_TRUE(MyUtility::NewHighscore) << stored;
        EXPECT_EQ(StoredTime("Normal"), 42.25f) << stored;
    }
    for (std::int32_t stored : {-1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                RecordMembers::MaxTiles + 1}) {
        Preferences::SetInt("Timed", stored);
        engine::Log::Clear();
        Load(GameType::Timed);
        EXPECT_EQ(MyUtility::GameHighscoreText, "---") << stored;
        EXPECT_TRUE(engine::Log::Contains("The stored record of Timed")) << stored;
        Finish(60.0f, 0); // no tile at all is still no record
        // Refusing an entry does not repair it: the bad number stays in the file until a game sets
        // a real record.
        EXPECT_EQ(StoredTiles("Timed"), stored);
        Load(GameType::Timed);
        Finish(60.0f, 3);
        EXPECT_TRUE(MyUtility::NewHighscore) << stored;
        EXPECT_EQ(StoredTiles("Timed"), 3);
    }
    // A real record is read without a word, up to the edges of what a game can set.
    for (float stored : {12.5f, RecordMembers::MinCompletionSeconds, 0.005f}) {
        Preferences::SetFloat("Normal", stored);
        engine::Log::Clear();
        // This is MyUtility's own reader, not the fixture's helper, so it sees the entry just set
        // without a save.
        EXPECT_EQ(MyUtility::StoredTime("Normal"), stored);
        EXPECT_FALSE(engine::Log::Contains("cannot be beaten"));
    }
    // The limit is inclusive: MaxTiles is accepted here, while MaxTiles + 1 was refused above.
    Preferences::SetInt("Timed", RecordMembers::MaxTiles);
    EXPECT_EQ(MyUtility::StoredTiles("Timed"), RecordMembers::MaxTiles);
}

} // namespace quorrel
