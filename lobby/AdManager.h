// The one long-lived ad service: initialises the ads stand-in, keeps one interstitial and one
// rewarded advertisement loaded, shows them when asked, and probes the network once a minute.
#pragma once
#include "engine/core/Component.h"

class AdManager : public engine::Component {
public:
    // The single live instance, or nullptr before the main menu has created it.
    static AdManager* Instance();

    // Shows a due, loaded interstitial (never while a game is playing). Safe without an instance.
    static void ShowInterstetialADCheck();
    void NetworkCheck();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();

    void Awake() override;
    void OnDestroy() override;

private:
    inline static AdManager* _instance = nullptr;
};
