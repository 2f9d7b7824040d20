// One curl multi handle for the whole game; each request is a transfer on it until it settles.
#include "engine/platform/Http.h"

#include "engine/platform/LazyLibrary.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>

namespace engine {

namespace {

// libcurl is opened when the first request goes out (or ahead, after the first frame): the
// start-up does not pay for loading it and the dozens of libraries it brings.
struct CurlApi {
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
};

LazyLibrary& CurlLibrary() {
    static LazyLibrary lib("the HTTP library libcurl (Debian package libcurl4)", {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"});
    return lib;
}

// Null when libcurl is missing (logged once).
const CurlApi* LoadedApi() {
    static const CurlApi* api = [] () -> const CurlApi* {
        static CurlApi a;
        LazyLibrary& lib = CurlLibrary();
        const bool ok = lib.Bind(a.easy_cleanup, "curl_easy_cleanup") &&
               lib.Bind(a.easy_getinfo, "curl_easy_getinfo") &&
               lib.Bind(a.easy_init, "curl_easy_init") &&
               lib.Bind(a.easy_setopt, "curl_easy_setopt") &&
               lib.Bind(a.easy_strerror, "curl_easy_strerror") &&
               lib.Bind(a.global_init, "curl_global_init") &&
               lib.Bind(a.multi_add_handle, "curl_multi_add_handle") &&
               lib.Bind(a.multi_info_read, "curl_multi_info_read") &&
               lib.Bind(a.multi_init, "curl_multi_init") &&
               lib.Bind(a.multi_perform, "curl_multi_perform") &&
               lib.Bind(a.multi_poll, "curl_multi_poll") &&
               lib.Bind(a.multi_remove_handle, "curl_multi_remove_handle");
        if (ok) return &a;
        Log::Error("No network: " + lib.Error());
        return nullptr;
    }();
    return api;
}

// Only called where a transfer exists, so the library is open.
const CurlApi& Api() { return *LoadedApi(); }

struct Transfer {
    std::shared_ptr<HttpRequest> Request;
    char ErrorText[CURL_ERROR_SIZE] = {};
    std::string* Body = nullptr; // the request's own
    bool BodyFull = false; // the first MaxBody bytes are in and the transfer was stopped there
};

struct Multi {
    CURLM* Handle = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> Transfers;
};

Multi& State() {
    static Multi multi;
    return multi;
}

CURLM* MultiHandle() {
    Multi& m = State();
    if (!m.Handle) {
        if (!LoadedApi()) return nullptr;
        Api().global_init(CURL_GLOBAL_DEFAULT);
        m.Handle = Api().multi_init();
    }
    return m.Handle;
}

// Keeps the first MaxBody bytes, then stops the transfer: nothing the game asks for is longer, and
// a server that sends without end must not be downloaded to the end.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string& body = *transfer->Body;
    const std::size_t bytes = size * count;
    body.append(data, std::min(bytes, HttpRequest::MaxBody - body.size()));
    if (body.size() < HttpRequest::MaxBody) return bytes;
    transfer->BodyFull = true;
    return CURL_WRITEFUNC_ERROR;
}

} // namespace

void Http::LoadAhead() {
    if (!offline) CurlLibrary().OpenAhead();
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, float timeoutSeconds) {
    auto request = NewRecordedRequest(url);
    if (offline) {
        Finish(*request, false, 0, "offline: the network is switched off");
        return request;
    }
    CURLM* multi = MultiHandle();
    CURL* easy = multi ? Api().easy_init() : nullptr;
    if (!easy) {
        Finish(*request, false, 0, multi ? "cannot start a transfer" : "cannot start a transfer: " + CurlLibrary().Error());
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->Request = request;
    transfer->Body = &request->body;
    const long timeoutMs = static_cast<long>(std::clamp(timeoutSeconds, 0.05f, 600.0f) * 1000.0f);
    Api().easy_setopt(easy, CURLOPT_URL, url.c_str());
    Api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Api().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Api().easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    Api().easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    Api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Api().easy_setopt(easy, CURLOPT_USERAGENT, "Quorrel");
    Api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
    Api().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    Api().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText);
    if (Api().multi_add_handle(multi, easy) != CURLM_OK) {
        Api().easy_cleanup(easy);
        Finish(*request, false, 0, "cannot start a transfer");
        return request;
    }
    request->handle = easy;
    State().Transfers.emplace(easy, std::move(transfer));
    return request;
}

void Http::Poll() {
    Multi& m = State();
    if (!m.Handle || m.Transfers.empty()) return;
    int running = 0;
    Api().multi_perform(m.Handle, &running);
    int left = 0;
    while (CURLMsg* msg = Api().multi_info_read(m.Handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        auto it = m.Transfers.find(easy);
        Api().multi_remove_handle(m.Handle, easy);
        if (it != m.Transfers.end()) {
            HttpRequest& request = *it->second->Request;
            long status = 0;
            Api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // Stopped by KeepBody with the status and the body it needs: that is no failure.
            const bool stoppedFull = result == CURLE_WRITE_ERROR && it->second->BodyFull;
            if (result != CURLE_OK && !stoppedFull) {
                std::string detail = it->second->ErrorText;
                Finish(request, false, status, detail.empty() ? Api().easy_strerror(result) : detail);
            } else if (status < 200 || status > 299) {
                Finish(request, false, status, "HTTP status " + std::to_string(status));
            } else {
                Finish(request, true, status, {});
            }
            m.Transfers.erase(it);
        }
        Api().easy_cleanup(easy);
    }
}

void Http::AwaitInFlight(const std::function<bool()>& stop) {
    Multi& m = State();
    if (!m.Handle || m.Transfers.empty()) return;
    // Every transfer has a timeout of its own, so this ends; finished ones wait in curl's queue.
    for (int running = 1; running > 0;) {
        if (Api().multi_perform(m.Handle, &running) != CURLM_OK || running == 0) break;
        if (stop && stop()) break;
        Api().multi_poll(m.Handle, nullptr, 0, 20, nullptr);
    }
}

void Http::SetOffline(bool off) {
    offline = off;
    if (!off) return;
    Multi& m = State();
    for (auto& [easy, transfer] : m.Transfers) {
        Api().multi_remove_handle(m.Handle, easy);
        Api().easy_cleanup(easy);
        Finish(*transfer->Request, false, 0, "offline: the network is switched off");
    }
    m.Transfers.clear();
}

std::size_t Http::InFlight() { return State().Transfers.size(); }

void Http::Shutdown() {
    Multi& m = State();
    for (auto& [easy, transfer] : m.Transfers) {
        Api().multi_remove_handle(m.Handle, easy);
        Api().easy_cleanup(easy);
        Finish(*transfer->Request, false, 0, "shut down");
    }
    m.Transfers.clear();
}

} // namespace engine
