// A full-screen advertisement shown between screens; the player closes it when they like.
#pragma once
#include "ads/AdObject.h"

namespace ads {

class InterstitialAd : public AdObject {
public:
    // Main thread.
    static std::shared_ptr<InterstitialAd> Create(const std::string& unit);

private:
    explicit InterstitialAd(std::string unit) : AdObject(AdKind::Interstitial, std::move(unit)) {}
};

} // namespace ads
