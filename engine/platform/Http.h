// HTTP GET without ever holding up a frame: requests run on libcurl's multi interface, which the
// frame loop polls once per frame; a routine waits with WaitUntil{[r] { return r->Done(); }}
// (r the raw pointer, the shared one kept as a local of the routine).
// Any network error, timeout or non-success status is a failure. The network can be switched
// off (tests, --offline): then every request fails at once and nothing goes out. Every request
// is recorded with its address, start time and result.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest {
public:
    const std::string& Url() const { return url; }
    bool Done() const { return state != State::Pending; }
    bool Succeeded() const { return state == State::Succeeded; }
    bool Failed() const { return state == State::Failed; }
    long Status() const { return status; }             // the HTTP status, 0 when no reply came
    const std::string& Error() const { return error; } // empty while pending and on success
    const std::string& Body() const { return body; }   // the first MaxBody bytes of the reply

    static constexpr std::size_t MaxBody = 64 * 1024;

private:
    friend class Http;
    enum class State { Pending, Succeeded, Failed };
    std::string url;
    State state = State::Pending;
    long status = 0;
    std::string error;
    std::string body;
    std::size_t recordIndex = 0;
    std::uint64_t id = 0;
    void* handle = nullptr; // the transfer while it runs
};

struct HttpRecord {
    std::string Url;
    double Time = 0;        // game time it was asked for
    bool Finished = false;
    bool Ok = false;
    long Status = 0;
    std::string Error;
    double FinishedAt = 0;  // game time the result arrived
};

class Http {
public:
    // Starts a GET of `url` (http or https only) that gives up after `timeoutSeconds`.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds);
    // Moves every transfer on without waiting and settles the finished ones.
    static void Poll();
    // Opens the HTTP library on a thread of its own (the first request would otherwise open it
    // in its frame); the start-up calls this once its first frame is out.
    static void LoadAhead();
    // Blocks until every transfer in flight has its answer or has run into its own timeout;
    // the next Poll takes the answers in. Headless runs call it after each frame, so a reply
    // arrives at the same frame however fast the machine or the network is. `stop` is asked
    // every few milliseconds and ends the wait early when it says so.
    static void AwaitInFlight(const std::function<bool()>& stop = {});
    // Switching off fails the requests in flight at once, as a lost network would.
    static void SetOffline(bool offline);
    static bool Offline() { return S().offline; }
    static std::size_t InFlight();
    // The recent requests (the last RecordLimit), oldest first.
    static constexpr std::size_t RecordLimit = 256;
    static const std::deque<HttpRecord>& Records() { return S().records; }
    static void ClearRecords();
    // Ends every transfer (tests, shutdown); their requests fail.
    static void Shutdown();

private:
    // The record keeping both transports share (HttpRecords.cpp): a new request gets its id and
    // its record; a finished one settles both.
    static std::shared_ptr<HttpRequest> NewRecordedRequest(const std::string& url);
    static void Finish(HttpRequest& request, bool ok, long status, std::string error);
    // What the current runtime holds for it (see engine/core/Runtime.h).
    struct State {
        bool offline = false;
        std::deque<HttpRecord> records;
        std::size_t recordsDropped = 0; // records let go from the front, for the indexes
        std::uint64_t nextId = 0;
        std::uint64_t recordsCleared = 0; // records of requests before this id are gone
    };
    static State& S();
};

} // namespace engine
