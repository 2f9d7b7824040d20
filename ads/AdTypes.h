// The small values the simulated ads SDK hands around: the kinds of advertisement, the request a
// load is made with, what an event reports, and the status initialisation ends with.
#pragma once
#include <string>
#include <utility>

namespace ads {

enum class AdKind { Interstitial, Rewarded };

const char* AdKindName(AdKind kind); // "interstitial", "rewarded"

// What a load asks the network for. The game only ever sends the default request: no targeting,
// no keywords, no extras.
struct AdRequest {
    static AdRequest Default() { return {}; }
};

// The arguments of an event: a message for the failures, the reward for an earned one.
struct AdEventArgs {
    std::string Message;
    std::string RewardType;
    double RewardAmount = 0;

    static AdEventArgs Failure(std::string message) {
        AdEventArgs a;
        a.Message = std::move(message);
        return a;
    }
    static AdEventArgs Reward(std::string type, double amount) {
        AdEventArgs a;
        a.RewardType = std::move(type);
        a.RewardAmount = amount;
        return a;
    }
};

struct InitStatus {
    bool Ready = true;
};

} // namespace ads
