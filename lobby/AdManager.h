// The one long-lived ad service: initialises the ads stand-in, keeps one interstitial and one
// rewarded advertisement loaded, shows them when asked, and probes the network once a minute.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace ads {
class AdEvent;
class AdObject;
class InterstitialAd;
class RewardedAd;
struct AdEventArgs;
struct InitStatus;
} // namespace ads

namespace quorrel {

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
    void Start() override;
    void OnDestroy() override;

    // The address the connectivity probe fetches: the build's setting unless the command line
    // gave another (--probe-url).
    static const std::string& ProbeAddress();
    static void SetProbeAddress(const std::string& url);
    // Seconds a probe may take before it counts as no connection; the probe runs every ProbeInterval.
    static constexpr float ProbeTimeout = 10.0f;
    static constexpr float ProbeInterval = 60.0f;

private:
    // The game's handlers attached to one advertisement object, and the sender of an event as
    // the handlers receive it on the main thread: the object and that attachment.
    struct Attachment;
    struct Sender {
        std::shared_ptr<ads::AdObject> Ad;
        std::shared_ptr<Attachment> Attached;
    };
    using Handler = void (AdManager::*)(const Sender& sender, const ads::AdEventArgs& args);

    engine::Routine CheckInternetConnection(std::function<void(bool)> action);
    static void HandleInitCompleteAction(engine::Ref<AdManager> self, const ads::InitStatus& initstatus);
    void RequestInterstitialAd();
    void ShowInterstitialAd();

    void HandleInterstitialOnAdLoaded(const Sender& sender, const ads::AdEventArgs& args);
    void HandleInterstitialOnAdFailedToLoad(const Sender& sender, const ads::AdEventArgs& args);
    void HandleOnAdOpened(const Sender& sender, const ads::AdEventArgs& args);
    void HandleRewardedAdLoaded(const Sender& sender, const ads::AdEventArgs& args);
    void HandleRewardedAdFailedToLoad(const Sender& sender, const ads::AdEventArgs& args);
    void HandleRewardedAdFailedToShow(const Sender& sender, const ads::AdEventArgs& args);
    void HandleUserEarnedReward(const Sender& sender, const ads::AdEventArgs& args);
    void HandleRewardedAdClosed(const Sender& sender, const ads::AdEventArgs& args);

    // Subscribes `handler` to `event` of the attachment's object so that it runs on the main
    // thread, and only while the attachment holds.
    void Attach(const std::shared_ptr<Attachment>& attachment, ads::AdEvent& event, Handler handler);
    static void Detach(const std::shared_ptr<Attachment>& attachment);
    bool IsCurrentRewarded(const Sender& sender) const;
    // The show of the advertisement on screen is over (closed, failed to show, reward paid).
    void ShowEnded(const Sender& sender);

    std::shared_ptr<ads::InterstitialAd> interstitialAd;
    std::shared_ptr<ads::RewardedAd> rewardedAd;
    std::string interstetialAdID;
    std::string rewardedVideoAdID;
    inline static AdManager* _instance = nullptr;

    std::shared_ptr<Attachment> interstitialAttachment;
    std::shared_ptr<Attachment> rewardedAttachment;
    // rewardedAd has loaded and has not been shown yet.
    bool rewardedAdReady = false;
    // The rewarded advertisement on screen, held until it has closed, failed to show or paid
    // its reward: the SDK raises no event for an object nobody holds any more.
    std::shared_ptr<ads::RewardedAd> rewardedAdOnScreen;
    // A copy made by a later load of the service's scene: it only waits to be destroyed.
    bool isCopy = false;
    inline static std::string probeAddress;
};

} // namespace quorrel
