// Scenario glue of the simulated ads SDK. The set-up commands (net, ads) may stand at the head of
// a script, before the first scene; ad-watch and ad-close act on the advertisement on screen and
// let the frames pass that bring its events to the game.
#include "app/AdsScenario.h"

#include "ads/AdNetwork.h"
#include "ads/AdOverlay.h"
#include "app/DumpExtensions.h"
#include "app/DumpWriter.h"
#include "app/ScenarioCommands.h"
#include "engine/platform/Http.h"
#include "engine/ui/Label.h"
#include "engine/core/SceneObject.h"

namespace quorrel {

namespace {

using nlohmann::ordered_json;

// The frames after an advertisement leaves the screen until the game has handled its events:
// one for the SDK to report and the handlers to run (a reward reloads the scene at its end), one
// for the reloaded scene to start.
constexpr int SettleFrames = 2;

std::string OneOf(const ScenarioLine& l, std::size_t at, std::initializer_list<const char*> words) {
    std::string list;
    for (const char* w : words) {
        if (l.Args.size() > at && l.Args[at] == w) return {};
        list += list.empty() ? w : std::string("|") + w;
    }
    return "expected " + list;
}

std::string CheckAds(const ScenarioLine& l) {
    if (auto e = ScenarioCommands::CheckCount(l, 2, 2, "interstitial|rewarded fill|fail, latency S or show-fail on|off");
        !e.empty())
        return e;
    const std::string& what = l.Args[0];
    if (what == "interstitial" || what == "rewarded") return OneOf(l, 1, {"fill", "fail"});
    if (what == "show-fail") return OneOf(l, 1, {"on", "off"});
    if (what == "latency") {
        double v = 0;
        if (!ScenarioScript::ParseNumber(l.Args[1], v) || v < 0 || v > ScenarioScript::MaxAdsLatency)
            return "\"" + l.Args[1] + "\" is not a number of seconds from 0 to 600";
        return {};
    }
    return "\"" + what + "\" is not interstitial, rewarded, latency or show-fail";
}

void RunAds(ScenarioContext&, const ScenarioLine& l) {
    ads::AdSettings& s = ads::AdNetwork::Settings();
    const std::string& what = l.Args[0];
    const std::string& value = l.Args[1];
    if (what == "interstitial") s.InterstitialFills = value == "fill";
    else if (what == "rewarded") s.RewardedFills = value == "fill";
    else if (what == "show-fail") s.ShowFails = value == "on";
    else ScenarioScript::ParseNumber(value, s.LoadSeconds);
}

ads::AdOverlay* Shown(const ScenarioLine& l) {
    ads::AdOverlay* shown = ads::AdNetwork::OnScreen();
    if (!shown) throw ScenarioError(l.Command + ": no advertisement is on screen");
    return shown;
}

void WatchToEnd(ScenarioContext& ctx, const ScenarioLine& l) {
    ads::AdOverlay* shown = Shown(l);
    // An interstitial has no end of its own: the player watches it and closes it.
    if (shown->Kind() == ads::AdKind::Interstitial) {
        shown->Close();
    } else {
        // The countdown runs in game time; a second more is allowed before giving up.
        const double seconds = shown->SecondsLeft() + 1.0;
        const std::int64_t limit = static_cast<std::int64_t>(seconds / ctx.Opts().FrameStep) + 1;
        for (std::int64_t i = 0; i < limit && ads::AdNetwork::OnScreen(); ++i) ctx.RunFrames(1);
        if (ads::AdNetwork::OnScreen()) throw ScenarioError("ad-watch: the advertisement did not end");
    }
    ctx.RunFrames(SettleFrames);
}

void CloseNow(ScenarioContext& ctx, const ScenarioLine& l) {
    Shown(l)->Close();
    ctx.RunFrames(SettleFrames);
}

ordered_json AdsMember() {
    const ads::AdSettings& s = ads::AdNetwork::Settings();
    ordered_json settings;
    settings["interstitial"] = s.InterstitialFills ? "fill" : "fail";
    settings["rewarded"] = s.RewardedFills ? "fill" : "fail";
    settings["latency"] = DumpWriter::Seconds(s.LoadSeconds);
    settings["showFail"] = s.ShowFails;
    settings["rewardSeconds"] = DumpWriter::Seconds(s.RewardSeconds);

    ordered_json calls = ordered_json::array();
    for (const ads::AdCall& c : ads::AdNetwork::Calls()) {
        ordered_json call;
        call["call"] = c.Call;
        if (!c.Kind.empty()) {
            call["kind"] = c.Kind;
            call["unit"] = c.Unit;
            call["ad"] = c.Ad;
        }
        call["time"] = DumpWriter::Seconds(c.Time);
        calls.push_back(std::move(call));
    }
    ordered_json counts = ordered_json::object();
    for (const auto& [call, n] : ads::AdNetwork::CallCounts()) counts[call] = n;

    ordered_json out;
    out["settings"] = std::move(settings);
    out["online"] = !engine::Http::Offline();
    out["loadsInFlight"] = ads::AdNetwork::LoadsInFlight();
    out["callCounts"] = std::move(counts);
    out["calls"] = std::move(calls); // the most recent ones when there were very many
    return out;
}

ordered_json AdvertMember() {
    ads::AdOverlay* shown = ads::AdNetwork::OnScreen();
    if (!shown) return nullptr;
    ordered_json out;
    out["kind"] = ads::AdKindName(shown->Kind());
    out["unit"] = shown->Unit();
    out["ad"] = shown->Ad();
    if (shown->Kind() == ads::AdKind::Rewarded) {
        out["secondsLeft"] = DumpWriter::Seconds(shown->SecondsLeft());
        if (auto* o = shown->Owner()->FindDescendant("AdCountdown"))
            if (auto* label = o->GetComponent<engine::Label>()) out["countdown"] = label->Text;
    }
    return out;
}

void Add(const std::string& name, std::function<std::string(const ScenarioLine&)> check,
         std::function<void(ScenarioContext&, const ScenarioLine&)> run, bool setsUpWorld) {
    ScenarioCommand c;
    c.Check = std::move(check);
    c.Run = std::move(run);
    c.SetsUpWorld = setsUpWorld;
    ScenarioCommands::Register(name, std::move(c));
}

} // namespace

void RegisterAdsScenario() {
    Add("net", [](const ScenarioLine& l) {
            if (auto e = ScenarioCommands::CheckCount(l, 1, 1, "on|off"); !e.empty()) return e;
            return OneOf(l, 0, {"on", "off"});
        },
        [](ScenarioContext&, const ScenarioLine& l) { engine::Http::SetOffline(l.Args[0] == "off"); }, true);
    Add("ads", CheckAds, RunAds, true);
    Add("ad-watch", [](const ScenarioLine& l) { return ScenarioCommands::CheckCount(l, 0, 0, "no words after ad-watch"); },
        WatchToEnd, false);
    Add("ad-close", [](const ScenarioLine& l) { return ScenarioCommands::CheckCount(l, 0, 0, "no words after ad-close"); },
        CloseNow, false);
    DumpExtensions::AddPlatform("ads", AdsMember);
    DumpExtensions::AddPlatform("advert", AdvertMember);
}

} // namespace quorrel
