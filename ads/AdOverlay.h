// The advertisement on screen: a full-screen layer over the game, kept across scene loads, that
// takes every tap while it is shown. An interstitial has a close button; a rewarded one also
// counts down the seconds to its reward, then grants it and closes by itself. While it is shown
// the back key is its own, as an ads SDK's full-screen advertisement takes it: on Android it
// closes the advertisement as its close button does (a rewarded one closed early grants
// nothing), and the screen beneath never hears it.
#pragma once
#include "ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Label;
class SceneObject;
} // namespace engine

namespace ads {

class AdOverlay : public engine::Component {
public:
    // Puts an advertisement on screen. `rewardSeconds` is the countdown of a rewarded one (0 for
    // an interstitial). `ended` is told once, when it leaves the screen, whether it ran to its reward.
    static AdOverlay* Open(AdKind kind, const std::string& unit, std::uint64_t ad, double rewardSeconds,
                           std::function<void(bool earned)> ended);

    AdKind Kind() const { return kind; }
    const std::string& Unit() const { return unit; }
    std::uint64_t Ad() const { return ad; }
    // Game seconds until the reward of a rewarded advertisement; 0 for an interstitial.
    double SecondsLeft() const;
    // The close button: ends the advertisement now, without a reward.
    void Close();

    void Update() override;
    void OnDestroy() override;

    static constexpr const char* RootName = "Advertisement";

private:
    void ShowCountdown();
    void End(bool earned);

    AdKind kind = AdKind::Interstitial;
    std::string unit;
    std::uint64_t ad = 0;
    double rewardAt = 0;
    std::function<void(bool)> ended;
    engine::Ref<engine::Label> countdown;
    bool over = false;
    std::uint64_t backClaim = 0;
};

} // namespace ads
