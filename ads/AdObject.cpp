/*
 * Moves an advertisement through its states and turns each outcome into work for the SDK thread.
 * LoadAd and Show change the state at once, while their events come later from scheduled lambdas
 * that hold a shared pointer, so the object must be owned by one. Destroy only marks the state,
 * and the scheduled work checks it before raising anything.
 */
#include "ads/AdObject.h"

#include "ads/AdNetwork.h"
#include "ads/AdOverlay.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace ads {

namespace {
std::atomic<std::uint64_t> nextId{1};
} // namespace

AdObject::AdObject(AdKind kind, std::string unit) : kind(kind), unit(std::move(unit)), id(nextId++) {}

void AdObject::LoadAd(const AdRequest&) {
    AdNetwork::Record("load", this);
    if (state == State::Destroyed) return;
    state = State::Loading;
    // If a second load starts before the first reports, loadNumber goes from 1 to 2; the first
    // report carries 1, no longer matches and raises nothing.
    const std::uint64_t number = ++loadNumber;
    AdNetwork::LoadStarted();
    auto self = shared_from_this();
    AdNetwork::Schedule(engine::Time::Now() + AdNetwork::Settings().LoadSeconds,
                        [self, number](const AdConditions& now) {
        // Counted before the early return, so outdated and destroyed loads leave the count too.
        AdNetwork::LoadEnded();
        if (self->state != State::Loading || self->loadNumber != number) return;
        const bool fills = self->kind == AdKind::Interstitial ? now.InterstitialFills : now.RewardedFills;
        if (now.Online && fills) {
            // Set before the event, so a handler that asks IsLoaded gets true.
            self->state = State::Loaded;
            self->OnAdLoaded.Raise(self, {});
        } else {
            self->state = State::Idle;
            // Offline, a real request times out; the latency stands for that wait.
            self->OnAdFailedToLoad.Raise(
                self, AdEventArgs::Failure(now.Online ? "No fill" : "Network error: the request timed out"));
        }
    });
}

void AdObject::Show() {
    AdNetwork::Record("show", this);
    if (state != State::Loaded) {
        Report(OnAdFailedToShow, AdEventArgs::Failure("The advertisement is not loaded"));
        return;
    }
    // A show that fails below has also used up the advertisement; it must be loaded again.
    state = State::Shown;
    if (AdNetwork::Settings().ShowFails) {
        Report(OnAdFailedToShow, AdEventArgs::Failure("The advertisement could not be shown"));
        return;
    }
    // Weak, so the overlay does not keep the advertisement alive.
    std::weak_ptr<AdObject> weak = weak_from_this();
    const double rewardSeconds = kind == AdKind::Rewarded ? AdNetwork::Settings().RewardSeconds : 0.0;
    AdOverlay::Open(kind, unit, id, rewardSeconds, [weak](bool earned) {
        if (auto self = weak.lock()) self->Ended(earned);
    });
    Report(OnAdOpening, {});
}

void AdObject::Destroy() {
    AdNetwork::Record("destroy", this);
    state = State::Destroyed;
}

void AdObject::Report(AdEvent& event, AdEventArgs args) {
    auto self = shared_from_this();
    // The event is captured by reference; it is a member of the object that self keeps alive.
    AdNetwork::Schedule(engine::Time::Now(), [self, &event, args](const AdConditions&) {
        if (!self->IsDestroyed()) event.Raise(self, args);
    });
}

void AdObject::Ended(bool) { Report(OnAdClosed, {}); }

} // namespace ads
