// The simulated network and ads SDK as scenario scripts set them up, and what the dump shows of
// them. (A run's set-up from the command line is the game's: lobby/AdsSetUp.h.)
#pragma once

namespace quorrel {

// Registers the scenario commands (net, ads, ad-watch, ad-close) and the dump members
// (platform.ads, platform.advert).
void RegisterAdsScenario();

} // namespace quorrel
