// The simulated network and ads SDK as the command line and scenario scripts set them up, and
// what the dump shows of them.
#pragma once
#include "app/Options.h"

namespace quorrel {

// Applies --ads, --ads-latency, --offline and --probe-url; every run starts from the SDK's
// defaults otherwise. (The ad service itself comes with the main menu, which every run passes.)
void ConfigureAds(const Options& options);

// Registers the scenario commands (net, ads, ad-watch, ad-close) and the dump members
// (platform.ads, platform.advert).
void RegisterAdsScenario();

} // namespace quorrel
