// Building the dump and the preferences file of a scenario script.
#include "app/DumpWriter.h"

#include "app/DumpExtensions.h"
#include "app/StoresDump.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/FileTarget.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace quorrel {

using nlohmann::ordered_json;

// Goes through text: to_chars without a precision writes the fewest digits that read back as this
// float, and reading those digits as a double gives the double nearest to that short decimal. A
// plain cast would keep the float's rounding error and show it in the dump.
double DumpWriter::Number(float value) {
    // NaN and the infinities have no digits to shorten, so they pass through; the JSON library
    // writes them as null.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[64];
    // The shortest form of a float is far below 64 characters, so only the end pointer is used.
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    double d = value;
    std::from_chars(buf, end, d);
    return d;
}

// Sums of steps pick up binary noise: 0.1 + 0.2 is 0.30000000000000004, which becomes about 3000
// here, rounds to 3000 and comes back as 0.3.
double DumpWriter::Seconds(double value) { return std::round(value * 10000.0) / 10000.0; }

ordered_json DumpWriter::Object(const engine::SceneObject& o) {
    auto n = Number;
    engine::Rect r = o.ScreenRect();
    engine::Vec2 p = o.WorldPosition();
    ordered_json j;
    j["path"] = o.Path();
    j["name"] = o.Name;
    j["tag"] = o.Tag;
    j["active"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    j["rect"] = {n(r.x), n(r.y), n(r.w), n(r.h)};
    j["position"] = {n(p.x), n(p.y)};
    j["scale"] = {n(o.Scale.x), n(o.Scale.y), n(o.Scale.z)};
    j["rotation"] = n(o.Rotation);
    auto* label = o.GetComponent<engine::Label>();
    // The colour comes from the image when the object has one, and from the label only otherwise;
    // with neither it is null.
    const engine::Graphic* tinted = o.GetComponent<engine::Image>();
    if (!tinted) tinted = label;
    if (tinted) {
        const engine::Color& c = tinted->Tint;
        j["color"] = {n(c.r), n(c.g), n(c.b), n(c.a)};
    } else {
        j["color"] = nullptr;
    }
    // Null means the object has no label, while an empty string means it has one that shows
    // nothing.
    j["text"] = label ? ordered_json(label->Text) : ordered_json(nullptr);
    return j;
}

ordered_json DumpWriter::Platform() {
    const engine::PlatformRecord& rec = engine::Services::Record();
    // Made an array at once, as the other lists here are: a default JSON value would be written as
    // null, not [], when nothing was recorded.
    ordered_json sounds = ordered_json::array();
    for (auto& s : rec.Sounds) sounds.push_back({{"clip", s.Clip}, {"time", Seconds(s.Time)}});
    ordered_json vibrations = ordered_json::array();
    for (auto& v : rec.Vibrations) {
        // No field names the kind. A reader tells it by the key present: ms, pattern with repeat,
        // or cancel.
        ordered_json e;
        switch (v.What) {
        case engine::VibrationRecord::Kind::Once: e["ms"] = v.Ms; break;
        case engine::VibrationRecord::Kind::Pattern:
            e["pattern"] = v.Pattern;
            e["repeat"] = v.Repeat;
            break;
        case engine::VibrationRecord::Kind::Cancel: e["cancel"] = true; break;
        }
        e["time"] = Seconds(v.Time);
        vibrations.push_back(std::move(e));
    }
    ordered_json urls = ordered_json::array();
    for (auto& u : rec.Urls) urls.push_back({{"url", u.Url}, {"time", Seconds(u.Time)}});
    ordered_json shares = ordered_json::array();
    for (auto& s : rec.Shares)
        shares.push_back({{"file", s.Request.File}, {"mime", s.Request.Mime}, {"subject", s.Request.Subject},
                          {"text", s.Request.Text}, {"url", s.Request.Url}, {"time", Seconds(s.Time)}});
    ordered_json platform;
    platform["sounds"] = std::move(sounds);
    platform["vibrations"] = std::move(vibrations);
    platform["urls"] = std::move(urls);
    platform["shares"] = std::move(shares);
    platform["quit"] = engine::App::QuitRequested();
    ordered_json http = ordered_json::array();
    for (auto& r : engine::Http::Records()) {
        ordered_json e{{"url", r.Url}, {"time", Seconds(r.Time)}, {"finished", r.Finished}};
        // The outcome keys exist only once a request has finished, so one still in flight cannot
        // be mistaken for one that failed.
        if (r.Finished) {
            e["ok"] = r.Ok;
            e["status"] = r.Status;
            e["error"] = r.Error;
            e["finishedAt"] = Seconds(r.FinishedAt);
        }
        http.push_back(std::move(e));
    }
    platform["http"] = std::move(http);
    // Must follow the built-in members: an added member of the same name then overwrites the value
    // set above, and keeps that key's place in the order.
    DumpExtensions::ApplyPlatform(platform);
    return platform;
}

ordered_json DumpWriter::State() {
    engine::World& w = engine::World::Get();
    ordered_json j;
    j["scene"] = {{"index", w.ActiveSceneIndex()}, {"name", w.ActiveSceneName()}};
    j["time"] = Seconds(engine::Time::Now());
    j["frame"] = engine::Time::Frame();
    ordered_json objects = ordered_json::array();
    w.Walk([&](engine::SceneObject* o) { objects.push_back(Object(*o)); });
    j["objects"] = std::move(objects);
    j["stores"] = StoresDump::Build();
    j["platform"] = Platform();
    return j;
}

ordered_json DumpWriter::Preferences() {
    // An explicit object, so that having no entries gives {} and not null.
    ordered_json j = ordered_json::object();
    for (auto& [key, value] : engine::Preferences::Entries()) {
        // What is not an int32 must be a float, since std::get throws on another alternative: a
        // new kind of entry needs its own branch here.
        if (auto* i = std::get_if<std::int32_t>(&value)) j[key] = *i;
        else j[key] = Number(std::get<float>(value));
    }
    return j;
}

bool DumpWriter::WriteFile(const std::string& path, const ordered_json& json, std::string& error) {
    // Asked before the file is opened, because opening already empties an existing file.
    if (std::string why = engine::RefusedFileTarget(path); !why.empty()) {
        error = "cannot write " + why;
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    // Texts the game shows are UTF-8, but a label may hold stray bytes: write them replaced.
    out << json.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
    // Closing flushes what is still buffered, so a full disk may show only now. The stream is
    // tested after it for that reason; the destructor would drop the failure silently.
    out.close();
    if (!out) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace quorrel
