// The game-specific side of random play: the simulated network and advertisements it plays with,
// the stores it resets when the game is started again, and the ranges it checks.
#include "tools/MonkeyHooks.h"

#include "support/GameStores.h"

#include "ads/AdNetwork.h"
#include "ads/AdOverlay.h"
#include "audio/SwitchMembers.h"
#include "audio/Vibration.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "game/Modes.h"
#include "game/Tile.h"
#include "game/MyUtility.h"
#include "lobby/AdManager.h"

namespace monkey_hooks {

void Prepare(const quorrel::Options&) {
    // No traffic leaves the machine: the probe is refused at once, like a closed network.
    engine::Http::SetOffline(false);
    ads::AdNetwork::Reset();
}

void RestartProcessState() {
    ResetGameStores();
    ads::AdNetwork::Reset();
}

std::string WorldEvent(std::mt19937_64& rng) {
    auto& s = ads::AdNetwork::Settings();
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
    case 0: {
        bool off = !engine::Http::Offline();
        engine::Http::SetOffline(off);
        return off ? "network off" : "network on";
    }
    case 1: s.InterstitialFills = !s.InterstitialFills; return s.InterstitialFills ? "interstitials fill" : "interstitials fail";
    case 2: s.RewardedFills = !s.RewardedFills; return s.RewardedFills ? "rewarded fill" : "rewarded fail";
    case 3: s.ShowFails = !s.ShowFails; return s.ShowFails ? "shows fail" : "shows work";
    case 4: s.LoadSeconds = std::uniform_real_distribution<double>(0.0, 4.0)(rng); return "ad latency changed";
    default:
        if (auto* ad = ads::AdNetwork::OnScreen()) {
            ad->Close();
            return "advertisement closed early";
        }
        return "no advertisement to close";
    }
}

std::optional<engine::Vec2> RightTap() {
    auto* gm = engine::World::Get().FindComponent<GameManager>();
    if (!gm) return std::nullopt;
    for (auto* tile : engine::World::Get().FindComponents<Tile>())
        if (tile->Number == gm->NextTileNum()) return tile->Owner()->ScreenRect().Center();
    return std::nullopt;
}

std::string CheckStores() {
    for (const char* key : {"InfiniteFGCK", "RomanFGCK", "MirrorFGCK"}) {
        int v = engine::Preferences::GetInt(key, 1);
        if (v < 0) return std::string(key) + " is negative: " + std::to_string(v);
    }
    for (int v : {MyUtility::InfiniteFreeGames, MyUtility::RomanFreeGames, MyUtility::MirrorFreeGames})
        if (v < 0) return "a free-try count is negative: " + std::to_string(v);
    int services = 0;
    engine::World::Get().Walk([&](engine::SceneObject* o) {
        if (o->DestroyRequested()) return; // a copy that removed itself goes at the end of the frame
        for (auto& c : o->Components())
            if (dynamic_cast<AdManager*>(c.get()) && !c->IsDestroyed()) ++services;
    });
    if (services > 1) return std::to_string(services) + " ad services";
    int mode = static_cast<int>(Modes::Mode);
    if (mode < 0 || mode > 5) return "the chosen game is out of range: " + std::to_string(mode);
    return {};
}

} // namespace monkey_hooks
