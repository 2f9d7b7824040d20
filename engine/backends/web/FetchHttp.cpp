// The engine's HTTP in the browser: each request is a fetch() on the page's side (web/library.js)
// with its own timeout, polled once a frame like the desktop's transfers; nothing waits. Only
// http and https addresses go out.
#include "engine/platform/Http.h"

#include "engine/backends/web/JsBridge.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

namespace {

// Keyed by the number the page knows the fetch by. The shared pointer keeps a request alive until
// it ends, even if the caller has dropped its own.
struct Fetches {
    std::map<int, std::shared_ptr<HttpRequest>> InFlight;
};

// The requests in flight of the current runtime.
Fetches& TheFetches() { return Runtime::Current().Get<Fetches>(); }

bool WebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        const std::size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

} // namespace

// A refused request comes back already finished and never enters the map, so Poll does not see it.
std::shared_ptr<HttpRequest> Http::Get(const std::string& url, float timeoutSeconds) {
    auto request = NewRecordedRequest(url);
    if (S().offline) {
        Finish(*request, false, 0, "offline: the network is switched off");
        return request;
    }
    if (!WebAddress(url)) {
        Finish(*request, false, 0, "not a web address: " + url);
        return request;
    }
    const int id = static_cast<int>(request->id & 0x7fffffff);
    // Seconds are clamped before the conversion: 0 becomes 50 ms, and 1000 becomes 600000 ms.
    const int timeoutMs = static_cast<int>(std::clamp(timeoutSeconds, 0.05f, 600.0f) * 1000.0f);
    quorrel_js_http_start(id, url.c_str(), timeoutMs);
    TheFetches().InFlight.emplace(id, request);
    return request;
}

// State 0 leaves a request in the map for the next call; 1 finishes it as a success, anything else
// as a failure, and both then erase it.
void Http::Poll() {
    Fetches& f = TheFetches();
    for (auto it = f.InFlight.begin(); it != f.InFlight.end();) {
        int status = 0;
        const int state = quorrel_js_http_state(it->first, &status);
        if (state == 0) {
            ++it;
            continue;
        }
        HttpRequest& request = *it->second;
        // Sized to the limit first, because the length is known only once the page has copied the
        // body; a negative count leaves it empty.
        std::string body(HttpRequest::MaxBody, '\0');
        char error[256] = {};
        const int n = quorrel_js_http_take(it->first, body.data(), static_cast<int>(body.size()), error, sizeof error);
        body.resize(static_cast<std::size_t>(std::max(0, n)));
        request.body = std::move(body);
        if (state == 1) Finish(request, true, status, {});
        else Finish(request, false, status, error[0] ? error : "the request failed");
        it = f.InFlight.erase(it);
    }
}

void Http::SetOffline(bool off) {
    // Set before Shutdown, which reads the flag to choose the error text the cancelled requests
    // get.
    S().offline = off;
    if (off) Shutdown();
}

std::size_t Http::InFlight() { return TheFetches().InFlight.size(); }

void Http::Shutdown() {
    Fetches& f = TheFetches();
    for (auto& [id, request] : f.InFlight) {
        quorrel_js_http_cancel(id);
        Finish(*request, false, 0, S().offline ? "offline: the network is switched off" : "shut down");
    }
    f.InFlight.clear();
}

} // namespace engine
