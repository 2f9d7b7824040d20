// An advertisement the player watches for a reward: it counts down on screen and grants the
// reward when the countdown ends; closing it earlier grants nothing.
#pragma once
#include "ads/AdObject.h"

namespace ads {

class RewardedAd : public AdObject {
public:
    // Main thread.
    static std::shared_ptr<RewardedAd> Create(const std::string& unit);

    AdEvent OnUserEarnedReward;

    static constexpr const char* RewardType = "reward";

protected:
    void Ended(bool earned) override;

private:
    explicit RewardedAd(std::string unit) : AdObject(AdKind::Rewarded, std::move(unit)) {}
};

} // namespace ads
