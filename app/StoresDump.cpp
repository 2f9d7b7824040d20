// The dump's `stores` section: each store and the play scene's controller describe their own
// fields (engine::DumpValue); this turns them into JSON.
#include "app/StoresDump.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "app/DumpWriter.h"
#include "engine/core/World.h"
#include "play/GameManager.h"
#include "game/Modes.h"
#include "stores/MyUtility.h"
#include "progress/ProgressManager.h"

namespace quorrel {

namespace {

using nlohmann::ordered_json;

struct ToJson {
    ordered_json operator()(std::monostate) const { return nullptr; }
    ordered_json operator()(bool b) const { return b; }
    ordered_json operator()(std::int64_t n) const { return n; }
    ordered_json operator()(float f) const { return DumpWriter::Number(f); }
    // The shortest text that reads back as the same float, read as JSON: "1" is a whole number.
    ordered_json operator()(engine::DumpValue::Shortest f) const {
        if (!std::isfinite(f.Value)) return nullptr;
        char buf[32];
        const char* end = std::to_chars(buf, buf + sizeof buf, f.Value).ptr;
        return ordered_json::parse(std::string_view(buf, static_cast<std::size_t>(end - buf)));
    }
    ordered_json operator()(const std::string& text) const { return text; }
    ordered_json operator()(const engine::DumpValue::List& list) const {
        ordered_json out = ordered_json::array();
        for (const auto& v : list) out.push_back(StoresDump::Json(v));
        return out;
    }
    ordered_json operator()(const engine::DumpValue::Fields& fields) const {
        ordered_json out = ordered_json::object();
        for (const auto& [name, v] : fields) out[name] = StoresDump::Json(v);
        return out;
    }
};

} // namespace

ordered_json StoresDump::Json(const engine::DumpValue& value) { return std::visit(ToJson{}, value.Get()); }

ordered_json StoresDump::Build() {
    ordered_json stores = {{"Modes", Json(Modes::Describe())}, {"MyUtility", Json(MyUtility::Describe())}};
    // the play scene's controller, while the play scene is loaded
    const engine::World& world = engine::World::Get();
    if (const auto* gm = world.FindComponent<GameManager>()) stores["GameManager"] = Json(gm->Describe());
    // the progress screen's controller, while the progress scene is loaded
    if (const auto* pm = world.FindComponent<ProgressManager>()) stores["ProgressManager"] = Json(pm->Describe());
    return stores;
}

} // namespace quorrel
