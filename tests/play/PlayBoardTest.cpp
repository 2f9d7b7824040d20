// The play scene's board: what each game deals, how the numbers are written, the queue of
// replacement numbers and its top-ups, and the end of the fifty-number games.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/Challenges.h"
#include "game/Deal.h"
#include "play/PlayFixture.h"

namespace quorrel {

namespace {

std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(to - from + 1));
    std::iota(v.begin(), v.end(), from);
    return v;
}

std::vector<std::int32_t> Sorted(std::vector<std::int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class PlayBoard : public PlayFixture {
protected:
    // The numbers of the board, tile by tile.
    static std::vector<std::int32_t> BoardNow() {
        std::vector<std::int32_t> board;
        for (Tile* t : Tiles()) board.push_back(t ? t->Number : -1);
        return board;
    }
};

TEST_F(PlayBoard, EveryGameDealsItsFirstSetAndQueuesItsSecond) {
    for (GameType game : {GameType::Normal, GameType::Reverse, GameType::Timed, GameType::Infinite, GameType::Roman,
                          GameType::Mirror}) {
        SCOPED_TRACE(GameTypeName(game));
        Open(game);
        const bool reverse = game == GameType::Reverse;
        ASSERT_EQ(Peer().TileCount(), 25u);

        std::vector<std::int32_t> board;
        for (Tile* t : Tiles()) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->Owner()->Parent()->Name, "Board");
            board.push_back(t->Number);
            const std::string text = t->GetTileText()->Text;
            EXPECT_EQ(text, game == GameType::Roman ? Tile::ToRoman(t->Number) : Tile::TwoDigits(t->Number));
            // Mirror flips every tile's number, never the target's.
            EXPECT_EQ(t->GetTileText()->Owner()->Scale.x < 0, game == GameType::Mirror);
        }
        EXPECT_EQ(Sorted(board), reverse ? Range(26, 50) : Range(1, 25));
        EXPECT_EQ(Peer().first25(), board);
        EXPECT_EQ(Sorted(Peer().next25()), reverse ? Range(1, 25) : Range(26, 50));
        EXPECT_EQ(Manager()->SetCount(), 2);
        EXPECT_EQ(Manager()->NextTileNum(), reverse ? 50 : 1);
        EXPECT_EQ(TextOf("NextTile"), reverse ? "50" : "1");
        EXPECT_GT(Object("NextTile")->GetComponentInChildren<engine::Label>()->Owner()->Scale.x, 0);
    }
}

TEST_F(PlayBoard, SeparateDealsAreShuffledDifferently) {
    Open(GameType::Normal);
    const auto first = Peer().first25();
    Open(GameType::Normal);
    EXPECT_NE(Peer().first25(), first);
    EXPECT_NE(first, Range(1, 25));
}


std::vector<std::int32_t> Slice(const std::vector<std::int32_t>& v, std::size_t from, std::size_t count) {
    return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// A friend's challenge deals its seed's board, its queue and every top-up after, tile by tile as
// the table of deals the builds compare says; played again, the same board comes again.
TEST_F(PlayBoard, AChallengeDealsItsSeedsBoardAndEveryNumberAfter) {
    constexpr std::uint64_t seed = 12345678901234567890u;
    for (GameType game : {GameType::Normal, GameType::Reverse, GameType::Timed, GameType::Infinite, GameType::Roman,
                          GameType::Mirror}) {
        SCOPED_TRACE(GameTypeName(game));
        Challenge c;
        c.Game = game;
        c.Seed = seed;
        Challenges::Accept(c);
        const auto expected = Deal::Sequence(game, seed, 4);
        for (int round = 0; round < 2; ++round) {
            Open(game);
            EXPECT_EQ(Peer().dealSeed(), seed);
            EXPECT_EQ(BoardNow(), Slice(expected, 0, 25));
            EXPECT_EQ(Peer().next25(), Slice(expected, 25, 25));
        }
    }
    // Timed, 60 right taps in: the two top-ups (51 to 75, 76 to 100) are the table's blocks. The
    // board's 25 and 60 from the queue are handed out, so the queue holds the last 15 of the 100.
    Challenge timed;
    timed.Game = GameType::Timed;
    timed.Seed = seed;
    Challenges::Accept(timed);
    OpenAndPlay(GameType::Timed);
    TapInOrder(60);
    EXPECT_EQ(Manager()->SetCount(), 4);
    EXPECT_EQ(Peer().next25(), Slice(Deal::Sequence(GameType::Timed, seed, 2), 85, 15));
}

// Without a challenge a run seeded with s deals its first game from s (so --seed s plays the
// board a challenge with seed s deals), and later games from seeds drawn after it.
TEST_F(PlayBoard, AGameOfItsOwnDealsFromTheRunsSeedFirstThenFromDrawnOnes) {
    engine::Random::Seed(5);
    Open(GameType::Timed);
    EXPECT_EQ(Peer().dealSeed(), 5u);
    EXPECT_EQ(BoardNow(), Slice(Deal::Sequence(GameType::Timed, 5, 0), 0, 25));
    Open(GameType::Timed);
    EXPECT_NE(Peer().dealSeed(), 5u);
    EXPECT_EQ(BoardNow(), Slice(Deal::Sequence(GameType::Timed, Peer().dealSeed(), 0), 0, 25));
}

TEST_F(PlayBoard, ARightTapGivesTheTileTheFrontOfTheQueue) {
    OpenAndPlay(GameType::Normal);
    Tile* one = TileShowing(1);
    const std::int32_t front = Peer().next25().front();
    TapNumber(1);
    EXPECT_EQ(one->Number, front);
    EXPECT_EQ(one->GetTileText()->Text, Tile::TwoDigits(front));
    EXPECT_EQ(Peer().next25().size(), 24u);
    EXPECT_EQ(Manager()->NextTileNum(), 2);
    EXPECT_EQ(TextOf("NextTile"), "2");
    EXPECT_EQ(Peer().elapsedTimeList()->size(), 1u);
}

TEST_F(PlayBoard, RomanTilesReadAsNumeralsWhileTheTargetReadsDigits) {
    OpenAndPlay(GameType::Roman);
    for (std::int32_t n = 1; n <= 14; ++n) {
        Tile* t = TileShowing(n);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetTileText()->Text, Tile::ToRoman(n));
        EXPECT_EQ(t->GetTileText()->FontSize, 56.0f);
        TapNumber(n);
    }
    EXPECT_EQ(TextOf("NextTile"), "15");
    EXPECT_EQ(TileShowing(15)->GetTileText()->Text, "XV");
}

struct FiftyCase {
    GameType game;
    std::int32_t tileReached;
    const char* finalTarget;
};

TEST_F(PlayBoard, FiftyNumberGamesEndWithEveryTileEmptyAndTheRecordStored) {
    for (FiftyCase c : {FiftyCase{GameType::Normal, 50, "51"}, FiftyCase{GameType::Reverse, 1, "0"},
                        FiftyCase{GameType::Roman, 50, "51"}, FiftyCase{GameType::Mirror, 50, "51"}}) {
        SCOPED_TRACE(GameTypeName(c.game));
        OpenAndPlay(c.game);
        const bool reverse = c.game == GameType::Reverse;
        for (int i = 0; i < 50; ++i) {
            const std::int32_t n = Manager()->NextTileNum();
            ASSERT_EQ(n, reverse ? 50 - i : i + 1);
            if (c.game == GameType::Roman) {
                ASSERT_EQ(TileShowing(n)->GetTileText()->Text, Tile::ToRoman(n));
            }
            ASSERT_EQ(Modes::Staus, GameStaus::Playing);
            TapNumber(n);
        }
        EXPECT_EQ(Modes::Staus, GameStaus::GameOver);
        EXPECT_TRUE(Peer().Pause());
        EXPECT_FALSE(Peer().TimerRunning());
        for (Tile* t : Tiles()) {
            EXPECT_EQ(t->Number, 0);
            EXPECT_FALSE(t->Owner()->Find("Box")->ActiveSelf());
        }
        EXPECT_EQ(TextOf("NextTile"), c.finalTarget);
        Seconds(0.3f);
        engine::SceneObject* target = Object("NextTile");
        EXPECT_EQ(target->Scale.x == 0, !reverse) << "the target leaves only after a count up to 50";

        // The end animation hands the figures on, keeps the record and opens the result scene.
        auto list = Peer().elapsedTimeList();
        const float played = Peer().elapsedTime();
        int frames = 0;
        while (engine::World::Get().ActiveSceneIndex() == 3 && frames < 600) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames * Step + 0.3f, 4.5f, 0.1f);
        EXPECT_EQ(engine::World::Get().ActiveSceneIndex(), 4);
        EXPECT_TRUE(MyUtility::EndedProperly);
        EXPECT_EQ(MyUtility::TileReached, c.tileReached);
        EXPECT_EQ(MyUtility::WrongClicks, 0);
        EXPECT_EQ(MyUtility::ElapsedTime, played);
        EXPECT_EQ(MyUtility::elapsedTimeList, list) << "the list is handed on, not copied";
        ASSERT_EQ(list->size(), 50u);
        EXPECT_NEAR(std::accumulate(list->begin(), list->end(), 0.0f), played, 1e-3);
        EXPECT_TRUE(MyUtility::NewHighscore);
        EXPECT_FLOAT_EQ(engine::Preferences::GetFloat(GameTypeName(c.game), -1), played);
    }
}

TEST_F(PlayBoard, TimeBasedGamesTopUpTheQueueAtThe22ndAnd47thRightTap) {
    for (GameType game : {GameType::Timed, GameType::Infinite}) {
        SCOPED_TRACE(GameTypeName(game));
        OpenAndPlay(game);
        TapInOrder(21);
        EXPECT_EQ(Manager()->SetCount(), 2);
        EXPECT_EQ(Peer().next25().size(), 4u);

        TapInOrder(1); // the 22nd
        EXPECT_EQ(Manager()->SetCount(), 3);
        ASSERT_EQ(Peer().next25().size(), 28u);
        std::vector<std::int32_t> appended(Peer().next25().end() - 25, Peer().next25().end());
        EXPECT_EQ(Sorted(appended), Range(51, 75));

        TapInOrder(24);
        EXPECT_EQ(Manager()->SetCount(), 3);
        TapInOrder(1); // the 47th
        EXPECT_EQ(Manager()->SetCount(), 4);
        std::vector<std::int32_t> second(Peer().next25().end() - 25, Peer().next25().end());
        EXPECT_EQ(Sorted(second), Range(76, 100));

        // Past 50 the game goes on: the target reads 51 and the board shows numbers from 51 on.
        TapInOrder(3);
        EXPECT_EQ(Modes::Staus, GameStaus::Playing);
        EXPECT_EQ(TextOf("NextTile"), "51");
        EXPECT_EQ(Object("NextTile")->Scale.x, 1.0f);
        ASSERT_NE(TileShowing(51), nullptr);
        EXPECT_EQ(TileShowing(51)->GetTileText()->Text, "51");
        for (Tile* t : Tiles()) EXPECT_NE(t->Number, 0);
        TapInOrder(50); // the queue never runs dry
        EXPECT_EQ(Manager()->NextTileNum(), 101);
    }
}

} // namespace

} // namespace quorrel
