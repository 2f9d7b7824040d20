/*
 * Resets the ad SDK, then writes this run's ad settings, offline switch and probe address over it.
 */
#include "lobby/AdsSetUp.h"

#include "ads/AdNetwork.h"
#include "engine/platform/Http.h"
#include "lobby/AdManager.h"

namespace quorrel {

void AdsSetUp::Apply() const {
    ads::AdNetwork::Reset();
    ads::AdSettings settings;
    // Any non-empty text other than "fill" turns both kinds' fills off.
    if (!Fill.empty()) settings.InterstitialFills = settings.RewardedFills = Fill == "fill";
    if (LoadSeconds) settings.LoadSeconds = *LoadSeconds;
    ads::AdNetwork::Settings() = settings;
    engine::Http::SetOffline(Offline);
    AdManager::SetProbeAddress(ProbeUrl);
}

} // namespace quorrel
