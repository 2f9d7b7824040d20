// The play-allowance part of MyUtility: free tries of the three gated games, the counter that
// spaces out interstitials, and the ad flags the ad service keeps up to date.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/DumpValue.h"

namespace quorrel {

struct AllowanceMembers {
    inline static bool NetConnection = false;
    inline static bool InterstitialAdLoaded = false;
    inline static bool RewardedAdLoaded = false;
    inline static std::int32_t InfiniteFreeGames = 0;
    inline static std::int32_t RomanFreeGames = 0;
    inline static std::int32_t MirrorFreeGames = 0;
    // Game starts left before an interstitial may show; zero or below means one may. Not clamped
    // to a range of the game's own, only kept within its type (see SaturatingAdd).
    inline static std::int32_t InterstetialGameCount = 4;

    // How FreeGamesEligible() asks the ad service to request and load a rewarded advertisement.
    // The ad service sets it when it becomes the one instance, so this store needs no ads SDK;
    // while it is empty (no ad service yet) nothing is preloaded.
    inline static std::function<void()> RewardedAdRequest;

    // Reads the persisted counts (1 free try each, interstitial counter 0 when absent).
    static void LoadFreeGamesCount();
    // Counts a game start (also a restart): the interstitial counter and, for a gated game, its
    // tries go down by one; both are written and saved, then the preload rule runs.
    static void GameStarted();
    // Preloads a rewarded advertisement when any gated game has fewer than 2 tries and none is loaded.
    static void FreeGamesEligible();
    // A reward earned on the current game's mode menu: its tries grow by 3, saved.
    static void AddFreeGameCount();

    // Read for the current game (Modes::Mode); the ungated games read 1, 1 and false.
    static std::int32_t EligibleFreeCount();
    static std::int32_t RewardCount();
    static bool DisableReplayOrWatchAD();

    // value + change, held at the ends of the type instead of wrapping: a counter read back from
    // a file can sit at either end, and one more game start must not overflow it.
    static std::int32_t SaturatingAdd(std::int32_t value, std::int32_t change);

    // Test aid: restores the values the store has at process start and drops the ad-service hook.
    // Adds the members to a state dump's record of the store.
    static void DescribeAllowance(engine::DumpValue& fields);

    static void ResetForTests();

private:
    struct GatedGame {
        std::int32_t* FreeGames;
        std::string_view Key;
        std::int32_t PerReward;
    };
    // The current game's tries, key and reward, or nothing for a game that is never limited.
    static std::optional<GatedGame> CurrentGatedGame();

    static constexpr std::int32_t m_InfiniteFreeCount = 3;
    static constexpr std::int32_t m_RomanFreeCount = 3;
    static constexpr std::int32_t m_MirrorFreeCount = 3;
};

} // namespace quorrel
