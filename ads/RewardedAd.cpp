#include "ads/RewardedAd.h"

#include "ads/AdNetwork.h"

namespace ads {

std::shared_ptr<RewardedAd> RewardedAd::Create(const std::string& unit) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd(unit));
    AdNetwork::Record("create", ad.get());
    return ad;
}

void RewardedAd::Ended(bool earned) {
    // The reward comes first and the closing after it, as the player sees the advertisement end.
    if (earned) Report(OnUserEarnedReward, AdEventArgs::Reward(RewardType, 1));
    AdObject::Ended(earned);
}

} // namespace ads
