// Every change of a counter is written through to the preferences at once, so the in-memory
// values and the stored ones never drift apart between scenes or runs.
#include "stores/AllowanceMembers.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/platform/Preferences.h"
#include "game/Modes.h"
#include "game/MyStrings.h"

namespace quorrel {

// Maps the current mode to its counter, preference key and reward size, so the other methods need
// no switch of their own. FreeGames points at the member itself, and writing through it changes
// the live count. A mode without limited tries gives nullopt.
std::optional<AllowanceMembers::GatedGame> AllowanceMembers::CurrentGatedGame() {
    switch (Modes::Mode) {
    case GameType::Infinite: return GatedGame{&InfiniteFreeGames, MyStrings::InfiniteFGCK, m_InfiniteFreeCount};
    case GameType::Roman: return GatedGame{&RomanFreeGames, MyStrings::RomanFGCK, m_RomanFreeCount};
    case GameType::Mirror: return GatedGame{&MirrorFreeGames, MyStrings::MirrorFGCK, m_MirrorFreeCount};
    default: return std::nullopt;
    }
}

void AllowanceMembers::LoadFreeGamesCount() {
    using engine::Preferences;
    // With nothing stored yet, each gated game starts with one free try, and the interstitial
    // count below starts at 0.
    InfiniteFreeGames = Preferences::GetInt(std::string(MyStrings::InfiniteFGCK), 1);
    RomanFreeGames = Preferences::GetInt(std::string(MyStrings::RomanFGCK), 1);
    MirrorFreeGames = Preferences::GetInt(std::string(MyStrings::MirrorFGCK), 1);
    InterstetialGameCount = Preferences::GetInt(std::string(MyStrings::InterstetialCountString), 0);
}

void AllowanceMembers::GameStarted() {
    using engine::Preferences;
    // Counts down for games of every mode, gated or not, and may pass below zero.
    InterstetialGameCount = SaturatingAdd(InterstetialGameCount, -1);
    Preferences::SetInt(std::string(MyStrings::InterstetialCountString), InterstetialGameCount);
    // Not checked against the tries left: the screens only start a gated game that has one.
    if (const auto game = CurrentGatedGame()) {
        *game->FreeGames = SaturatingAdd(*game->FreeGames, -1);
        Preferences::SetInt(std::string(game->Key), *game->FreeGames);
    }
    // One save covers both counters, after the last SetInt.
    Preferences::Save();
    // Runs after the decrement so that it sees the new count: going from 2 tries to 1 is what
    // makes a game run short.
    FreeGamesEligible();
}

void AllowanceMembers::FreeGamesEligible() {
    // All three games count, not just the current one, so a rewarded advertisement is ready by
    // the time any gated game runs short.
    const bool runningShort = InfiniteFreeGames < 2 || RomanFreeGames < 2 || MirrorFreeGames < 2;
    // The request is made only when a callback is set and no advertisement is loaded. The flag is
    // not changed here, so while a game is short each call asks again until it is set elsewhere.
    if (runningShort && !RewardedAdLoaded && RewardedAdRequest) RewardedAdRequest();
}

// The reward goes to whichever game Modes::Mode names at the time of the call, so the mode must
// not change between offering the reward and granting it. In an ungated mode no counter changes.
void AllowanceMembers::AddFreeGameCount() {
    if (const auto game = CurrentGatedGame()) {
        *game->FreeGames = SaturatingAdd(*game->FreeGames, game->PerReward);
        engine::Preferences::SetInt(std::string(game->Key), *game->FreeGames);
    }
    engine::Preferences::Save();
}

std::int32_t AllowanceMembers::EligibleFreeCount() {
    const auto game = CurrentGatedGame();
    // An ungated mode answers 1, so a caller testing for a try left finds one.
    return game ? *game->FreeGames : 1;
}

std::int32_t AllowanceMembers::RewardCount() {
    const auto game = CurrentGatedGame();
    return game ? game->PerReward : 1;
}

bool AllowanceMembers::DisableReplayOrWatchAD() {
    const auto game = CurrentGatedGame();
    // Below 1 rather than equal to 0, because GameStarted can take a count to -1. Ungated modes
    // give false.
    return game && *game->FreeGames < 1;
}

std::int32_t AllowanceMembers::SaturatingAdd(std::int32_t value, std::int32_t change) {
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow, then clamped. The
    // largest value plus 5 stays the largest, but 0 plus -1 is -1: the limit is the type's range,
    // not zero.
    const std::int64_t sum = static_cast<std::int64_t>(value) + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void AllowanceMembers::DescribeAllowance(engine::DumpValue& fields) {
    fields.Add("NetConnection", NetConnection)
        .Add("InterstitialAdLoaded", InterstitialAdLoaded)
        .Add("RewardedAdLoaded", RewardedAdLoaded)
        .Add("InfiniteFreeGames", InfiniteFreeGames)
        .Add("RomanFreeGames", RomanFreeGames)
        .Add("MirrorFreeGames", MirrorFreeGames)
        .Add("InterstetialGameCount", InterstetialGameCount);
}

// Resets memory only; stored preferences keep their values, and LoadFreeGamesCount would bring
// them back. Tries become 0, not the 1 used when nothing is stored, so a gated mode then reports
// DisableReplayOrWatchAD as true.
void AllowanceMembers::ResetForTests() {
    NetConnection = false;
    InterstitialAdLoaded = false;
    RewardedAdLoaded = false;
    InfiniteFreeGames = 0;
    RomanFreeGames = 0;
    MirrorFreeGames = 0;
    InterstetialGameCount = 4;
    // With no callback, FreeGamesEligible requests nothing even though every game is short.
    RewardedAdRequest = nullptr;
}

} // namespace quorrel
