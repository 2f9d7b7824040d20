// One advertisement of the simulated network, created for an ad unit. It loads nothing until
// asked; a load ends in loaded or failed-to-load after the network's latency of game time; a
// loaded advertisement can be shown once. Every event is raised on the SDK's thread, so the game
// must hand it to its main thread before touching its own state.
#pragma once
#include "ads/AdEvent.h"
#include "ads/AdTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace ads {

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdKind Kind() const { return kind; }
    const std::string& Unit() const { return unit; }
    std::uint64_t Id() const { return id; } // unique for the run, in order of creation

    // Main thread.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state == State::Loaded; }
    // Shows a loaded advertisement over the game; anything else fails to show.
    void Show();
    // Releases the advertisement: no event is raised by it from now on.
    void Destroy();
    bool IsDestroyed() const { return state == State::Destroyed; }

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdFailedToShow;
    AdEvent OnAdOpening;
    AdEvent OnAdClosed;

protected:
    AdObject(AdKind kind, std::string unit);
    // Raises `event` on the SDK thread at the next frame, unless the object has been destroyed by then.
    void Report(AdEvent& event, AdEventArgs args);
    // The advertisement on screen has ended; `earned` when a rewarded one ran to its end.
    virtual void Ended(bool earned);

private:
    enum class State { Idle, Loading, Loaded, Shown, Destroyed };
    const AdKind kind;
    const std::string unit;
    const std::uint64_t id;
    std::atomic<State> state{State::Idle};
    std::atomic<std::uint64_t> loadNumber{0}; // a later load outdates an earlier one
};

} // namespace ads
