// A game's end is kept in one moment: the history's row and the record are both kept as the game
// ends, not after the end animation; the record is saved once the history holds the game; and a
// record the history holds but the preferences lost (a run ended between the two writes) is
// taken back from the history at the next read of the records.
#include "play/PlayFixture.h"

#include "history/GameHistory.h"
#include "records/RecordMembers.h"

#include <fstream>
#include <sstream>

namespace quorrel {

namespace {

class GameEndMoment : public PlayFixture {
protected:
    // What a kill would leave of the preferences right now.
    std::string SavedFile() const {
        engine::Preferences::Flush();
        std::ifstream in(engine::Preferences::FilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(GameEndMoment, TheRecordIsKeptAsTheGameEndsOnceTheHistoryHoldsIt) {
    // Stepped: the history writes only when pumped, so the order of the two writes shows.
    GameHistory::Open(folder.String(), GameHistory::Writer::Stepped);
    OpenAndPlay(GameType::Timed);
    TapInOrder(5);
    for (int i = 0; i < 4000 && Modes::Staus != GameStaus::GameOver; ++i) Frames(1);
    ASSERT_EQ(Modes::Staus, GameStaus::GameOver);
    EXPECT_TRUE(MyUtility::NewHighscore) << "the record is set as the game ends";
    EXPECT_EQ(MyUtility::TileReached, 5);
    EXPECT_EQ(engine::Preferences::GetInt("Timed", 0), 5);
    Frames(3);
    EXPECT_EQ(SavedFile().find("Timed\t5"), std::string::npos) << "no record saved before the history holds its game";

    GameHistory::Pump(1);
    Frames(1);
    EXPECT_NE(SavedFile().find("Timed\t5"), std::string::npos) << "saved the frame after the history's write";
    EXPECT_EQ(engine::World::Get().ActiveSceneIndex(), 3) << "long before the end animation is over";
    EXPECT_EQ(GameHistory::Summarise(GameType::Timed).Played, 1);
}

TEST_F(GameEndMoment, AGameWithoutAHistoryIsSavedAtOnceAndAnUncountedOneTouchesNothing) {
    OpenAndPlay(GameType::Normal);
    for (int i = 0; i < 4; ++i) TapWrong();
    ASSERT_EQ(Modes::Staus, GameStaus::GameOver);
    EXPECT_FALSE(MyUtility::SavePending());
    EXPECT_FALSE(engine::Preferences::HasKey("Normal"));

    OpenAndPlay(GameType::Timed);
    TapInOrder(2);
    for (int i = 0; i < 4000 && Modes::Staus != GameStaus::GameOver; ++i) Frames(1);
    EXPECT_NE(SavedFile().find("Timed\t2"), std::string::npos);
}

TEST_F(GameEndMoment, ARecordTheHistoryHoldsAndThePreferencesLostIsTakenBack) {
    GameHistory::Open(folder.String(), GameHistory::Writer::Thread);
    auto game = [](GameType type, std::int32_t tiles, float seconds, bool counted) {
        GameRecord g;
        g.Game = type;
        g.EndedProperly = counted;
        g.TileReached = tiles;
        g.PlaySeconds = GameRecord::Decimal(seconds);
        g.Score = GameRecord::HigherIsBetter(type) ? tiles : g.PlaySeconds;
        return g;
    };
    GameHistory::Record(game(GameType::Timed, 9, 60, true));
    GameHistory::Record(game(GameType::Normal, 50, 6.917f, true));
    GameHistory::Record(game(GameType::Reverse, 50, 9.5f, true));
    GameHistory::Record(game(GameType::Mirror, 12, 3.0f, false)); // lost on wrong taps: no record
    GameHistory::Record(game(GameType::Infinite, 0, 10.0f, true)); // no tile: no record
    engine::Preferences::SetFloat("Reverse", 8.25f);               // a better record than the history's
    engine::Preferences::SetInt("Timed", 4);
    engine::Preferences::Save();

    EXPECT_EQ(MyUtility::StoredTiles("Timed"), 9);
    EXPECT_EQ(MyUtility::StoredTime("Normal"), 6.917f);
    EXPECT_EQ(MyUtility::StoredTime("Reverse"), 8.25f);
    EXPECT_EQ(MyUtility::StoredTime("Mirror"), std::nullopt);
    EXPECT_EQ(MyUtility::StoredTiles("Infinite"), std::nullopt);
    const std::string saved = SavedFile();
    EXPECT_NE(saved.find("Timed\t9"), std::string::npos);
    EXPECT_NE(saved.find("Normal\t6.917"), std::string::npos);
}

} // namespace

} // namespace quorrel
