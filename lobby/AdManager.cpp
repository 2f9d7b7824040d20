// The ad service. Every SDK callback arrives on the SDK's thread and is handed to the main thread
// through the SDK's executor before it touches a flag, a counter, a preference or the scene.
#include "lobby/AdManager.h"

#include "ads/AdNetwork.h"
#include "ads/InterstitialAd.h"
#include "ads/MainThreadExecutor.h"
#include "ads/RewardedAd.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/BuildSettings.h"
#include "game/Modes.h"
#include "game/MyStrings.h"
#include "stores/MyUtility.h"

#include <utility>
#include <vector>

namespace quorrel {

struct AdManager::Attachment {
    std::weak_ptr<ads::AdObject> Ad;
    std::vector<std::pair<ads::AdEvent*, ads::AdEvent::Token>> Subscriptions;
    // Read and written on the main thread only: events already on their way when the handlers
    // were detached are dropped there.
    bool Live = true;
};

AdManager* AdManager::Instance() { return _instance; }

const std::string& AdManager::ProbeAddress() {
    if (probeAddress.empty()) probeAddress = BuildSettings::ConnectivityProbeUrl;
    return probeAddress;
}

void AdManager::SetProbeAddress(const std::string& url) { probeAddress = url; }

void AdManager::Awake() {
    if (_instance && _instance != this) {
        isCopy = true;
        engine::World::Get().Destroy(Owner());
        return;
    }
    engine::SceneObject* root = Owner();
    while (root->Parent()) root = root->Parent();
    engine::World::Get().KeepAcrossLoads(root);
    _instance = this;
    interstetialAdID = BuildSettings::InterstitialAdUnit;
    rewardedVideoAdID = BuildSettings::RewardedAdUnit;
    MyUtility::RewardedAdRequest = [] {
        if (AdManager* service = Instance()) service->RequestAndLoadRewardedAd();
    };
    engine::Ref<AdManager> self(this);
    ads::AdNetwork::Initialize([self](const ads::InitStatus& status) { HandleInitCompleteAction(self, status); });
}

void AdManager::Start() {
    if (isCopy) return;
    NetworkCheck();
    StartRepeating([this] { NetworkCheck(); }, ProbeInterval, ProbeInterval);
}

void AdManager::OnDestroy() {
    if (isCopy || _instance != this) return;
    _instance = nullptr;
    MyUtility::RewardedAdRequest = nullptr;
    if (interstitialAttachment) Detach(interstitialAttachment);
    if (rewardedAttachment) Detach(rewardedAttachment);
}

// --- connectivity

void AdManager::NetworkCheck() {
    StartRoutine(CheckInternetConnection([](bool connected) { MyUtility::NetConnection = connected; }));
}

engine::Routine AdManager::CheckInternetConnection(std::function<void(bool)> action) {
    auto request = engine::Http::Get(ProbeAddress(), ProbeTimeout);
    co_await engine::WaitUntil{[r = request.get()] { return r->Done(); }};
    // A failure is a network error or an error status alike.
    action(request->Succeeded());
}

// --- start-up

void AdManager::HandleInitCompleteAction(engine::Ref<AdManager> self, const ads::InitStatus&) {
    // On the SDK's thread: nothing is touched before the main thread has it.
    ads::MainThreadExecutor::Post([self] {
        AdManager* me = self.Get();
        if (!me) return;
        me->RequestInterstitialAd();
        me->RequestAndLoadRewardedAd();
        engine::Log::Info("Ads initialised: requesting an interstitial and a rewarded advertisement");
    });
}

// --- hand-over

void AdManager::Attach(const std::shared_ptr<Attachment>& attachment, ads::AdEvent& event, Handler handler) {
    engine::Ref<AdManager> self(this);
    const auto token = event.Subscribe(
        [self, attachment, handler](const std::shared_ptr<ads::AdObject>& ad, const ads::AdEventArgs& args) {
            ads::MainThreadExecutor::Post([self, attachment, handler, ad, args] {
                if (!attachment->Live) return;
                if (AdManager* me = self.Get()) (me->*handler)(Sender{ad, attachment}, args);
            });
        });
    attachment->Subscriptions.emplace_back(&event, token);
}

void AdManager::Detach(const std::shared_ptr<Attachment>& attachment) {
    attachment->Live = false;
    if (auto ad = attachment->Ad.lock())
        for (auto& [event, token] : attachment->Subscriptions) event->Unsubscribe(token);
    attachment->Subscriptions.clear();
}

// --- interstitial

void AdManager::ShowInterstetialADCheck() {
    if (MyUtility::InterstetialGameCount > 0) return;
    AdManager* service = Instance();
    if (!service) {
        engine::Log::Info("No ad service yet: the interstitial check is skipped");
        return;
    }
    if (!MyUtility::InterstitialAdLoaded) service->RequestInterstitialAd();
    else if (Modes::Staus == GameStaus::Playing) return;
    else service->ShowInterstitialAd();
}

void AdManager::ShowInterstitialAd() {
    if (!interstitialAd || !interstitialAd->IsLoaded()) RequestInterstitialAd();
    else if (Modes::Staus != GameStaus::Playing) interstitialAd->Show();
}

void AdManager::RequestInterstitialAd() {
    if (interstitialAd) {
        // A destroyed advertisement reports nothing more, not even what was already on its way.
        Detach(interstitialAttachment);
        interstitialAd->Destroy();
    }
    interstitialAd = ads::InterstitialAd::Create(interstetialAdID);
    interstitialAttachment = std::make_shared<Attachment>();
    interstitialAttachment->Ad = interstitialAd;
    Attach(interstitialAttachment, interstitialAd->OnAdLoaded, &AdManager::HandleInterstitialOnAdLoaded);
    Attach(interstitialAttachment, interstitialAd->OnAdFailedToLoad, &AdManager::HandleInterstitialOnAdFailedToLoad);
    Attach(interstitialAttachment, interstitialAd->OnAdOpening, &AdManager::HandleOnAdOpened);
    interstitialAd->LoadAd(ads::AdRequest::Default());
}

void AdManager::HandleInterstitialOnAdLoaded(const Sender&, const ads::AdEventArgs&) {
    MyUtility::InterstitialAdLoaded = true;
}

void AdManager::HandleInterstitialOnAdFailedToLoad(const Sender&, const ads::AdEventArgs&) {
    MyUtility::InterstitialAdLoaded = false;
    // Offline, the next cadence check asks again instead.
    if (MyUtility::NetConnection) RequestInterstitialAd();
}

void AdManager::HandleOnAdOpened(const Sender&, const ads::AdEventArgs&) {
    MyUtility::InterstetialGameCount = MyUtility::SaturatingAdd(MyUtility::InterstetialGameCount, 4);
    engine::Preferences::SetInt(std::string(MyStrings::InterstetialCountString), MyUtility::InterstetialGameCount);
}

// --- rewarded

void AdManager::RequestAndLoadRewardedAd() {
    // A loaded advertisement not yet shown is kept: replacing it would leave the one about to be
    // shown unloaded (the mode menu's wait asks again on the very frame the load arrives).
    if (rewardedAd && rewardedAdReady) return;
    // The previous object stays subscribed: its loaded event still counts.
    rewardedAd = ads::RewardedAd::Create(rewardedVideoAdID);
    rewardedAdReady = false;
    rewardedAttachment = std::make_shared<Attachment>();
    rewardedAttachment->Ad = rewardedAd;
    Attach(rewardedAttachment, rewardedAd->OnAdLoaded, &AdManager::HandleRewardedAdLoaded);
    Attach(rewardedAttachment, rewardedAd->OnAdFailedToLoad, &AdManager::HandleRewardedAdFailedToLoad);
    Attach(rewardedAttachment, rewardedAd->OnAdFailedToShow, &AdManager::HandleRewardedAdFailedToShow);
    Attach(rewardedAttachment, rewardedAd->OnUserEarnedReward, &AdManager::HandleUserEarnedReward);
    Attach(rewardedAttachment, rewardedAd->OnAdClosed, &AdManager::HandleRewardedAdClosed);
    rewardedAd->LoadAd(ads::AdRequest::Default());
}

void AdManager::ShowRewardedAd() {
    if (rewardedAd && MyUtility::RewardedAdLoaded) {
        rewardedAdReady = false;
        rewardedAdOnScreen = rewardedAd;
        rewardedAd->Show();
    } else {
        RequestAndLoadRewardedAd();
    }
}

bool AdManager::IsCurrentRewarded(const Sender& sender) const {
    return rewardedAd && sender.Ad.get() == rewardedAd.get();
}

void AdManager::HandleRewardedAdLoaded(const Sender& sender, const ads::AdEventArgs&) {
    MyUtility::RewardedAdLoaded = true;
    if (IsCurrentRewarded(sender)) {
        rewardedAdReady = true;
    } else if (!rewardedAdReady && !(rewardedAd && rewardedAd == rewardedAdOnScreen)) {
        // An earlier request has loaded while the latest is still on its way: that is the one to
        // show. Never in place of the advertisement on screen: the mode menu's wait leaves many
        // requests on their way, and the next to load would take the place of the one being
        // watched, whose reward would then be lost.
        rewardedAd = std::static_pointer_cast<ads::RewardedAd>(sender.Ad);
        rewardedAttachment = sender.Attached;
        rewardedAdReady = true;
    }
}

void AdManager::HandleRewardedAdFailedToLoad(const Sender& sender, const ads::AdEventArgs&) {
    // Only the latest request's failure asks again: a replaced object asking too would start a
    // chain of its own, and every wait of the mode menu replaces one each frame.
    if (!IsCurrentRewarded(sender)) return;
    MyUtility::RewardedAdLoaded = false;
    RequestAndLoadRewardedAd();
}

void AdManager::ShowEnded(const Sender& sender) {
    if (rewardedAdOnScreen && sender.Ad.get() == rewardedAdOnScreen.get()) rewardedAdOnScreen.reset();
}

void AdManager::HandleRewardedAdFailedToShow(const Sender& sender, const ads::AdEventArgs&) {
    ShowEnded(sender);
    MyUtility::RewardedAdLoaded = false;
    RequestAndLoadRewardedAd();
}

void AdManager::HandleRewardedAdClosed(const Sender& sender, const ads::AdEventArgs&) {
    ShowEnded(sender);
    MyUtility::RewardedAdLoaded = false;
    RequestAndLoadRewardedAd();
}

void AdManager::HandleUserEarnedReward(const Sender& sender, const ads::AdEventArgs&) {
    // Detached first, so the closing that follows the reward reaches no handler.
    Detach(sender.Attached);
    ShowEnded(sender);
    MyUtility::AddFreeGameCount();
    MyUtility::RewardedAdLoaded = false;
    rewardedAdReady = false;
    RequestAndLoadRewardedAd();
    engine::World& world = engine::World::Get();
    world.LoadScene(world.ActiveSceneIndex());
}

} // namespace quorrel
