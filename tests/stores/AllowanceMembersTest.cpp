// Free tries of the gated games and the interstitial counter: their values on a fresh install,
// what a game start, a reward and a reload do to them, and when a rewarded ad is preloaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/platform/Preferences.h"
#include "game/Modes.h"
#include "stores/MyUtility.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace quorrel {

namespace {

using engine::Preferences;

// Checks how free tries and the interstitial counter change, with the preferences kept in a
// temporary folder and the ad request replaced by a counter. A test sets the tries either through
// stored keys followed by a load, or directly in memory. It then picks a game through Modes::Mode,
// which the calls under test read, and starts a game or grants a reward. Relaunch discards the
// runtime and the static stores but keeps the folder, so values read after it come from what was
// saved.
class AllowanceMembersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Opened after the base SetUp, because that call replaces the runtime and resets the
        // stores.
        Preferences::Open(folder.String());
        // The counter is static and outlives the fixture object, so it has to be zeroed for each
        // test.
        rewardedRequests = 0;
        MyUtility::RewardedAdRequest = [] { ++rewardedRequests; };
    }

    // A new run of the app: the store starts over and the main menu loads what was saved.
    void Relaunch() {
        // Reset comes first and the rest is built on the fresh runtime: the request hook is
        // assigned again, the same folder is reopened, and only then are the counts loaded from
        // it.
        ResetEngine();
        MyUtility::RewardedAdRequest = [] { ++rewardedRequests; };
        Preferences::Open(folder.String());
        MyUtility::LoadFreeGamesCount();
    }
    // Sets the mode before the call, since GameStarted takes no argument and charges the try to
    // the current mode. The mode stays set afterwards, so later checks in a test refer to the game
    // started last.
    static void Start(GameType game) {
        Modes::Mode = game;
        MyUtility::GameStarted();
    }
    // Writes the counts in memory only; nothing is stored until a start or a reward saves.
    static void Tries(std::int32_t infinite, std::int32_t roman, std::int32_t mirror) {
        MyUtility::InfiniteFreeGames = infinite;
        MyUtility::RomanFreeGames = roman;
        MyUtility::MirrorFreeGames = mirror;
    }

    // A member of the fixture, which GoogleTest creates anew for each test, so tests don't see
    // each other's saved values while a relaunch within one test does.
    TempFolder folder{"allowance"};
    inline static int rewardedRequests = 0;
};

// The order matters: the three ungated games come first, and the counter test picks from them with
// i % 3.
const GameType allGames[] = {GameType::Normal,   GameType::Reverse, GameType::Timed,
                             GameType::Infinite, GameType::Roman,   GameType::Mirror};

bool Gated(GameType game) {
    return game == GameType::Infinite || game == GameType::Roman || game == GameType::Mirror;
}

} // namespace

TEST_F(AllowanceMembersTest, FreshInstallHasOneTryInEachGatedGameAndCounterZero) {
    // The counter holds 4 in memory until a load; with no stored key the load turns it into 0.
    EXPECT_EQ(MyUtility::InterstetialGameCount, 4) << "before loading";
    MyUtility::LoadFreeGamesCount();
    EXPECT_EQ(MyUtility::InterstetialGameCount, 0);
    for (GameType game : allGames) {
        Modes::Mode = game;
        EXPECT_EQ(MyUtility::EligibleFreeCount(), 1) << GameTypeName(game);
        // The reward size depends on the mode: 3 for a gated game, 1 for the others, although both
        // kinds report one eligible try here.
        EXPECT_EQ(MyUtility::RewardCount(), Gated(game) ? 3 : 1) << GameTypeName(game);
        EXPECT_FALSE(MyUtility::DisableReplayOrWatchAD()) << GameTypeName(game);
    }
}

TEST_F(AllowanceMembersTest, GameStartUsesATryOfTheCurrentGatedGameOnly) {
    MyUtility::LoadFreeGamesCount();
    Start(GameType::Infinite);
    EXPECT_EQ(MyUtility::InfiniteFreeGames, 0);
    EXPECT_EQ(MyUtility::RomanFreeGames, 1);
    EXPECT_EQ(MyUtility::MirrorFreeGames, 1);
    // The counter goes down by one per start, gated or not: 0 - 1 = -1 here, and -4 after the
    // three ungated starts below.
    EXPECT_EQ(MyUtility::InterstetialGameCount, -1);
    EXPECT_FALSE(Preferences::Dirty()) << "a game start is saved at once";
    // The mode is still Infinite, whose count has just dropped from 1 to 0.
    EXPECT_TRUE(MyUtility::DisableReplayOrWatchAD()) << "the last try is used: no restart";

    for (GameType game : {GameType::Normal, GameType::Reverse, GameType::Timed}) Start(game);
    EXPECT_EQ(MyUtility::RomanFreeGames, 1);
    EXPECT_EQ(MyUtility::MirrorFreeGames, 1);
    EXPECT_EQ(MyUtility::InterstetialGameCount, -4);
    EXPECT_FALSE(MyUtility::DisableReplayOrWatchAD()) << "Timed is never limited";

    Relaunch();
    // The fallback 99 is a value the game wouldn't store here, so getting 99 back means the key is
    // missing and 0 means it was really written.
    EXPECT_EQ(Preferences::GetInt("InfiniteFGCK", 99), 0);
    EXPECT_EQ(Preferences::GetInt("RomanFGCK", 99), 99) << "an untouched game writes nothing";
    EXPECT_EQ(Preferences::GetInt("InterstetialCountString", 99), -4);
    Modes::Mode = GameType::Infinite;
    // The stored 0 must win over the fresh-install value of 1; Roman, with no key, still gets that
    // 1.
    EXPECT_EQ(MyUtility::EligibleFreeCount(), 0);
    Modes::Mode = GameType::Roman;
    EXPECT_EQ(MyUtility::EligibleFreeCount(), 1);
}

TEST_F(AllowanceMembersTest, RestartOfAGatedGameUsesAnotherTry) {
    // Stored before the load, which then takes 2 instead of the default. The two starts bring it
    // to 1 and then 0, and replay is blocked only at 0.
    Preferences::SetInt("MirrorFGCK", 2);
    MyUtility::LoadFreeGamesCount();
    Start(GameType::Mirror);
    EXPECT_FALSE(MyUtility::DisableReplayOrWatchAD());
    Start(GameType::Mirror); // restart from the pause menu
    EXPECT_EQ(MyUtility::EligibleFreeCount(), 0);
    EXPECT_TRUE(MyUtility::DisableReplayOrWatchAD());
}

TEST_F(AllowanceMembersTest, CounterIsNotClampedAndAnOpeningOnlyPartlyMakesUpForStarts) {
    MyUtility::LoadFreeGamesCount();
    // Six starts cycle twice through Normal, Reverse and Timed, so the counter falls from 0 to -6
    // without using a try.
    for (int i = 0; i < 6; ++i) Start(allGames[i % 3]);
    Relaunch();
    EXPECT_EQ(MyUtility::InterstetialGameCount, -6);

    // The ad service raises the counter by 4 when an interstitial opens, without a save.
    MyUtility::InterstetialGameCount += 4;
    EXPECT_EQ(MyUtility::InterstetialGameCount, -2);
    // The next start counts down from the value in memory, not from the stored one.
    Start(GameType::Normal);
    // -6 + 4 = -2 in memory, then one start gives -3. Counting from the stored -6 would have given
    // -7. The start saves the new value, which is why the relaunch below finds -3 as well.
    EXPECT_EQ(MyUtility::InterstetialGameCount, -3);
    Relaunch();
    EXPECT_EQ(MyUtility::InterstetialGameCount, -3);
}

TEST_F(AllowanceMembersTest, CountersAtTheEndsOfTheirTypeSaturateInsteadOfWrapping) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    Preferences::SetInt("InterstetialCountString", lowest);
    Preferences::SetInt("RomanFGCK", lowest);
    // One below the maximum, so a reward of 3 would overflow by 2 unless the addition saturates.
    Preferences::SetInt("MirrorFGCK", highest - 1);
    MyUtility::LoadFreeGamesCount();
    // One start takes a step down on both the counter and the Roman tries, which are already at
    // the minimum and must stay there.
    Start(GameType::Roman);
    EXPECT_EQ(MyUtility::InterstetialGameCount, lowest);
    EXPECT_EQ(MyUtility::RomanFreeGames, lowest);
    Modes::Mode = GameType::Mirror;
    MyUtility::AddFreeGameCount();
    EXPECT_EQ(MyUtility::MirrorFreeGames, highest);
    // The limits have to survive saving and loading too, not just the arithmetic in memory.
    Relaunch();
    EXPECT_EQ(MyUtility::InterstetialGameCount, lowest);
    EXPECT_EQ(MyUtility::RomanFreeGames, lowest);
    EXPECT_EQ(MyUtility::MirrorFreeGames, highest);
    // The first sum would pass the maximum by 2 and is held there; the second is in range and must
    // come out as an ordinary sum.
    EXPECT_EQ(MyUtility::SaturatingAdd(highest - 2, 4), highest);
    EXPECT_EQ(MyUtility::SaturatingAdd(-6, 4), -2);
}

TEST_F(AllowanceMembersTest, RewardAddsThreeToWhatIsLeftOfTheCurrentGame) {
    const struct {
        GameType Game;
        std::int32_t Left;
        std::int32_t Expected;
    } cases[] = {
        {GameType::Roman, 0, 3}, {GameType::Roman, 2, 5}, {GameType::Infinite, 1, 4},
        {GameType::Mirror, 0, 3}, {GameType::Mirror, 1000, 1003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GameTypeName(c.Game) + " with " + std::to_string(c.Left));
        // Gives all three games 7 tries, then the current one is overwritten with Left. The two
        // others therefore add up to 14, and a reward that reached the wrong game would break the
        // sum below. For Roman with 2 left the total is 14 + 5 = 19.
        Tries(7, 7, 7);
        Modes::Mode = c.Game;
        if (c.Game == GameType::Infinite) MyUtility::InfiniteFreeGames = c.Left;
        if (c.Game == GameType::Roman) MyUtility::RomanFreeGames = c.Left;
        if (c.Game == GameType::Mirror) MyUtility::MirrorFreeGames = c.Left;
        MyUtility::AddFreeGameCount();
        EXPECT_EQ(MyUtility::EligibleFreeCount(), c.Expected);
        EXPECT_EQ(MyUtility::InfiniteFreeGames + MyUtility::RomanFreeGames + MyUtility::MirrorFreeGames,
                  14 + c.Expected) << "the other two games keep their tries";
        // The key is the game's name followed by FGCK, such as RomanFGCK, so this check also ties
        // the stored name to GameTypeName.
        EXPECT_EQ(Preferences::GetInt(GameTypeName(c.Game) + "FGCK", -1), c.Expected);
        EXPECT_FALSE(Preferences::Dirty());
    }
}

TEST_F(AllowanceMembersTest, RewardOnAnUngatedGameOnlySaves) {
    Tries(1, 1, 1);
    Modes::Mode = GameType::Timed;
    // An unrelated unsaved change: finding the store no longer dirty afterwards shows that the
    // call saved even though it had no tries to add.
    Preferences::SetInt("vibration", 0);
    MyUtility::AddFreeGameCount();
    EXPECT_EQ(MyUtility::InfiniteFreeGames + MyUtility::RomanFreeGames + MyUtility::MirrorFreeGames, 3);
    // The folder is new and nothing was loaded or started, so a key here could only come from the
    // reward call.
    EXPECT_FALSE(Preferences::HasKey("InfiniteFGCK"));
    EXPECT_FALSE(Preferences::Dirty());
}

// The rows place the limit between 1 and 2 tries: a request is due when any gated count is 1 or
// less after the start and no ad is loaded. Mirror at 2 drops to 1 and asks once; Mirror at 3
// drops to 2 and doesn't.
TEST_F(AllowanceMembersTest, RewardedAdIsPreloadedWhenAnyGatedGameRunsShort) {
    const struct {
        std::int32_t Infinite, Roman, Mirror;
        bool Loaded;
        GameType Started;
        int Requests;
    } cases[] = {
        {1, 1, 1, false, GameType::Normal, 1}, // fresh install: even Normal preloads
        {1, 1, 1, true, GameType::Normal, 0},  // one is loaded already
        {5, 5, 5, false, GameType::Normal, 0},
        {1, 5, 5, false, GameType::Normal, 1}, // all three count, not just the current game
        {5, 1, 5, false, GameType::Timed, 1},
        {5, 5, 2, false, GameType::Mirror, 1}, // tested after this start's try is used
        {5, 5, 3, false, GameType::Mirror, 0},
        {2, 2, 2, false, GameType::Reverse, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Infinite) + "/" + std::to_string(c.Roman) + "/" + std::to_string(c.Mirror) +
                     " loaded " + std::to_string(c.Loaded) + " start " + GameTypeName(c.Started));
        Tries(c.Infinite, c.Roman, c.Mirror);
        MyUtility::RewardedAdLoaded = c.Loaded;
        // Zeroed per row, since the count would otherwise carry over from the row before.
        rewardedRequests = 0;
        Start(c.Started);
        EXPECT_EQ(rewardedRequests, c.Requests);
    }
}

TEST_F(AllowanceMembersTest, WithoutAnAdServiceAGameStartStillCounts) {
    // Without a hook the start must skip the request and still do its bookkeeping: Roman goes from
    // 1 to 0 and the counter from 0 to -1.
    MyUtility::RewardedAdRequest = nullptr;
    MyUtility::LoadFreeGamesCount();
    Start(GameType::Roman);
    EXPECT_EQ(MyUtility::RomanFreeGames, 0);
    EXPECT_EQ(MyUtility::InterstetialGameCount, -1);
}

} // namespace quorrel
