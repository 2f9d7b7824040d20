/*
 * Creates interstitials already owned by a shared_ptr, which AdObject's shared_from_this calls
 * rely on.
 */
#include "ads/InterstitialAd.h"

#include "ads/AdNetwork.h"

namespace ads {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& unit) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(unit));
    AdNetwork::Record("create", ad.get());
    return ad;
}

} // namespace ads
