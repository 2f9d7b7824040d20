/*
 * Passes the engine's vibration, link and share calls on to the page's JavaScript bridge, turning
 * its integer answers into truths.
 */
#include "engine/backends/web/WebDevices.h"

#include "engine/backends/web/JsBridge.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace engine::web {

namespace {
// Clamping comes before the narrowing, so the cast cannot overflow: -5 becomes 0 and 90000 becomes
// 60000.
std::int32_t Ms(long ms) { return static_cast<std::int32_t>(std::clamp(ms, 0L, 60'000L)); }
} // namespace

bool WebVibration::HasVibrator() { return quorrel_js_vibrate_available() != 0; }

void WebVibration::Vibrate(long ms) {
    // A single buzz takes the pattern's form, with a 0 ahead of it: 90 is sent as {0, 90}.
    const std::int32_t steps[2] = {0, Ms(ms)};
    quorrel_js_vibrate(steps, 2);
}

void WebVibration::Pattern(const std::vector<long>& pattern, int repeat) {
    std::vector<std::int32_t> steps;
    steps.reserve(pattern.size());
    for (long ms : pattern) steps.push_back(Ms(ms));
    // An empty pattern makes no bridge call, not even a cancel.
    if (steps.empty()) return;
    // The repeat is an index into the steps: with three steps, 0 to 2 reach the repeating call,
    // while -1 or 3 take the plain one.
    if (repeat >= 0 && repeat < static_cast<int>(steps.size()))
        quorrel_js_vibrate_repeat(steps.data(), static_cast<int>(steps.size()), repeat);
    else
        quorrel_js_vibrate(steps.data(), static_cast<int>(steps.size()));
}

void WebVibration::Cancel() { quorrel_js_vibrate_cancel(); }

bool WebUrlOpener::Open(const std::string& url) { return quorrel_js_open_url(url.c_str()) != 0; }

void WebShare::Share(const ShareRequest& request) {
    const std::string name = request.File.empty() ? std::string() : std::filesystem::path(request.File).filename().string();
    Log::Info("Share: image \"" + request.File + "\" through the browser");
    quorrel_js_share(request.File.c_str(), request.Mime.c_str(), request.Subject.c_str(), request.Text.c_str(), name.c_str(),
                     request.Url.c_str());
}

} // namespace engine::web
