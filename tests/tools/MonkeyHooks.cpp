// The game-specific side of random play: the simulated network and advertisements it plays with,
// the stores it resets when the game is started again, and the ranges it checks.
#include "tools/MonkeyHooks.h"

#include "support/GameStores.h"
#include "support/LoopbackServer.h"

#include "ads/AdNetwork.h"
#include "ads/AdOverlay.h"
#include "audio/SwitchMembers.h"
#include "audio/Vibration.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "play/GameManager.h"
#include "game/Modes.h"
#include "play/Tile.h"
#include "stores/MyUtility.h"
#include "lobby/AdManager.h"


#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

namespace quorrel {

namespace monkey_hooks {

namespace {

// The connectivity probe's server, on this machine: answering, it replies 200; not, it hangs up
// on every connection at once, as a lost network would.
LoopbackServer& Server() {
    try {
        static LoopbackServer server;
        return server;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorrel_monkey: cannot open the loopback probe server (%s)\n", e.what());
        std::exit(2);
    }
}

// What the run has seen of each game's record: the stored value after the last event, and the
// games that ended.
struct RecordModel {
    std::map<std::string, std::optional<engine::Preferences::Value>> Stored;
    std::map<std::string, int> Ended; // "Normal completed", "Timed ran out of wrong taps", ...
    // The play scene hands on a new list of tap times with the figures of each game that ends,
    // in the same step that compares it with the record: a new list is a game just ended.
    const void* LastList = nullptr;
};
RecordModel& Model() {
    static RecordModel model;
    return model;
}

std::optional<engine::Preferences::Value> StoredValue(const std::string& key) {
    using engine::Preferences;
    if (!Preferences::HasKey(key)) return std::nullopt;
    return Preferences::Entries().at(key);
}

std::string Describe(const std::optional<engine::Preferences::Value>& v) {
    if (!v) return "none";
    if (auto* i = std::get_if<std::int32_t>(&*v)) return "tile " + std::to_string(*i);
    return std::to_string(std::get<float>(*v)) + " s";
}

// The monkey's own judgement of the game that just ended, from the figures it handed on: every
// game but Infinite counts only while its wrong taps have not run out.
bool EndedProperly(GameType game) { return game == GameType::Infinite || MyUtility::WrongClicks <= 3; }

// Whether `now` beats `before` for this kind of game (no record is beaten by any score).
bool Beats(bool tiles, const engine::Preferences::Value& now, const std::optional<engine::Preferences::Value>& before) {
    if (tiles) {
        const auto n = std::get<std::int32_t>(now);
        if (!before) return n > 0;
        return n > std::get<std::int32_t>(*before);
    }
    if (!before) return true;
    return std::get<float>(now) < std::get<float>(*before);
}

} // namespace

void PrepareOptions(quorrel::Options& options) { options.ProbeUrl = Server().Url(); }

void Prepare(const quorrel::Options&) {
    engine::Http::SetOffline(false);
    Server().Answering = true;
    ads::AdNetwork::Reset();
    for (int g = 0; g < 6; ++g) {
        const std::string key = GameTypeName(static_cast<GameType>(g));
        Model().Stored[key] = StoredValue(key);
    }
}

void Finish() { Server().Stop(); }

void ForgetUnsavedRecords() {
    for (auto& [key, stored] : Model().Stored) stored = StoredValue(key);
}

void RestartProcessState() {
    ResetGameStores();
    ads::AdNetwork::Reset();
    Model().LastList = nullptr;
}

std::optional<engine::Vec2> WrongTap(std::mt19937_64& rng) {
    auto* gm = engine::World::Get().FindComponent<GameManager>();
    if (!gm) return std::nullopt;
    std::vector<Tile*> wrong;
    for (auto* tile : engine::World::Get().FindComponents<Tile>())
        if (tile->Number != gm->NextTileNum()) wrong.push_back(tile);
    if (wrong.empty()) return std::nullopt;
    auto* tile = wrong[std::uniform_int_distribution<std::size_t>(0, wrong.size() - 1)(rng)];
    return tile->Owner()->ScreenRect().Center();
}

std::optional<engine::Vec2> PlayAgain() {
    engine::World& w = engine::World::Get();
    if (w.ActiveSceneIndex() != 4) return std::nullopt;
    std::optional<engine::Vec2> at;
    w.Walk([&](engine::SceneObject* o) {
        if (o->Name == "PlayAgainButton" && o->ActiveInHierarchy()) at = o->ScreenRect().Center();
    });
    return at;
}

const void* CurrentGame() { return engine::World::Get().FindComponent<GameManager>(); }

bool Playing() { return Modes::Staus == GameStaus::Playing && engine::World::Get().ActiveSceneIndex() == 3; }

std::string CheckRecords() {
    RecordModel& m = Model();
    const GameType game = Modes::Mode;
    const std::string played = GameTypeName(game);
    const bool tiles = Modes::TimeBasedGame();
    // The figures of a game that has just ended: only meaningful in the event that ended it.
    const engine::Preferences::Value score =
        tiles ? engine::Preferences::Value(MyUtility::TileReached) : engine::Preferences::Value(MyUtility::ElapsedTime);
    const void* list = MyUtility::elapsedTimeList.get();
    const bool justEnded = list && list != m.LastList;
    m.LastList = list;
    if (justEnded) {
        const bool proper = EndedProperly(game);
        ++m.Ended[played + (proper ? " ended properly" : " ran out of wrong taps")];
        if (proper != MyUtility::EndedProperly)
            return played + " ended with " + std::to_string(MyUtility::WrongClicks) + " wrong taps, but the game says it " +
                   (MyUtility::EndedProperly ? "ended properly" : "did not end properly");
        // A better score of a game that counts must be on file by the time the result shows.
        const auto before = m.Stored[played];
        const auto now = StoredValue(played);
        if (proper && Beats(tiles, score, before) && now != score)
            return played + " ended properly with " + Describe(score) + ", better than the record " + Describe(before) +
                   ", but the record on file is " + Describe(now);
    }
    for (auto& [key, before] : m.Stored) {
        const auto now = StoredValue(key);
        if (now == before) continue;
        const bool keyTiles = key == "Timed" || key == "Infinite";
        auto changed = [&](const std::string& why) {
            return key + " record changed from " + Describe(before) + " to " + Describe(now) + ": " + why;
        };
        if (!now) return changed("a record was removed");
        if (keyTiles != std::holds_alternative<std::int32_t>(*now)) return changed("the entry changed its type");
        if (!Beats(keyTiles, *now, before)) return changed("the record got worse");
        if (!justEnded || key != played) return changed("no game of " + key + " has just ended");
        if (!EndedProperly(game))
            return changed("the game ended with " + std::to_string(MyUtility::WrongClicks) + " wrong taps, which counts for no record");
        if (*now != score) return changed("the game that ended scored " + Describe(score));
        before = now;
    }
    return {};
}

std::string GamesSummary() {
    std::string out;
    for (auto& [what, n] : Model().Ended) out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    return out.empty() ? "no game ended" : out;
}

bool ExpectedError(const std::string&) { return false; }

std::string WorldEvent(std::mt19937_64& rng) {
    auto& s = ads::AdNetwork::Settings();
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
    case 0: {
        const bool on = !Server().Answering;
        Server().Answering = on;
        return on ? "network on" : "network off";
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

} // namespace quorrel
