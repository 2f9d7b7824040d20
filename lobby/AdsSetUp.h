// How a run sets the game's advertisements up at its start: the ads SDK's answers (the simulated
// SDK fills or fails its loads, after a latency), whether the network is there, and the address
// the ad service probes. Every main applies one at its start; an empty one is the SDK's defaults.
#pragma once
#include <optional>
#include <string>

namespace quorrel {

struct AdsSetUp {
    std::string Fill;                // "fill" or "fail" for both kinds; empty: the SDK's default
    std::optional<float> LoadSeconds; // how long a load takes; unset: the SDK's default
    bool Offline = false;
    std::string ProbeUrl;            // empty: the build's fixed address

    // Each run starts from a fresh SDK, also when several run in one process (tests). (The ad
    // service itself comes with the main menu, which every run passes.)
    void Apply() const;
};

} // namespace quorrel
