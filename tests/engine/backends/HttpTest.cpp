// HTTP GET against a small server on this machine: success, error statuses, refused
// connections, timeouts, the switched-off network and the record of requests.
#include "engine/platform/Http.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>


#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace quorrel {

using engine::Http;
using engine::HttpRequest;

namespace {

// Polls as the frame loop would, until the request is done or `seconds` pass.
bool PollUntilDone(const std::shared_ptr<HttpRequest>& r, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!r->Done() && std::chrono::steady_clock::now() < end) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return r->Done();
}

class HttpFixture : public EngineFixture {};

} // namespace

TEST_F(HttpFixture, ASuccessfulReplyArrivesThroughPollingWithoutBlocking) {
    LoopbackServer server(LoopbackServer::OkReply("ok"), LoopbackServer::Replies::Held);
    auto request = Http::Get(server.Url(), 5);
    for (int i = 0; i < 20; ++i) Http::Poll(); // the server holds its answer: nothing can finish
    EXPECT_FALSE(request->Done());
    EXPECT_EQ(Http::InFlight(), 1u);
    server.Release();
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "ok");
    EXPECT_TRUE(request->Error().empty());
    ASSERT_EQ(Http::Records().size(), 1u);
    EXPECT_EQ(Http::Records()[0].Url, server.Url());
    EXPECT_TRUE(Http::Records()[0].Finished);
    EXPECT_TRUE(Http::Records()[0].Ok);
}

TEST_F(HttpFixture, AnErrorStatusIsAFailure) {
    for (const char* status : {"404 Not Found", "503 Service Unavailable", "302 Found"}) {
        LoopbackServer server(std::string("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        auto request = Http::Get(server.Url(), 5);
        ASSERT_TRUE(PollUntilDone(request)) << status;
        EXPECT_TRUE(request->Failed()) << status;
        EXPECT_EQ(request->Status(), std::stol(status)) << status;
        EXPECT_FALSE(request->Error().empty()) << status;
    }
}

TEST_F(HttpFixture, ARefusedConnectionAndASilentServerFail) {
    std::string refusedUrl;
    {
        LoopbackServer gone("");
        refusedUrl = gone.Url();
    } // nobody listens on that port now
    auto refused = Http::Get(refusedUrl, 5);
    ASSERT_TRUE(PollUntilDone(refused));
    EXPECT_TRUE(refused->Failed());
    EXPECT_EQ(refused->Status(), 0);

    LoopbackServer silent("never sent", LoopbackServer::Replies::Held);
    auto timedOut = Http::Get(silent.Url(), 0.3f);
    ASSERT_TRUE(PollUntilDone(timedOut, 5));
    EXPECT_TRUE(timedOut->Failed());
    EXPECT_NE(timedOut->Error().find("timed out"), std::string::npos) << timedOut->Error();
}

TEST_F(HttpFixture, OfflineEveryRequestFailsAtOnceAndThoseInFlightToo) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", LoopbackServer::Replies::Held);
    auto inFlight = Http::Get(server.Url(), 5);
    Http::SetOffline(true);
    EXPECT_TRUE(inFlight->Failed());
    auto request = Http::Get(server.Url(), 5);
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(Http::InFlight(), 0u);
    EXPECT_FALSE(request->Error().empty());
    ASSERT_EQ(Http::Records().size(), 2u);
    EXPECT_TRUE(Http::Records()[1].Finished);
    EXPECT_FALSE(Http::Records()[1].Ok);
}

TEST_F(HttpFixture, OnlyWebAddressesAreFetched) {
    auto request = Http::Get("file:///etc/hostname", 5);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->Failed());
    EXPECT_TRUE(request->Body().empty());
}

TEST_F(HttpFixture, AnEndlessBodyIsCutAtMaxBodyAndTheProbeStillSucceeds) {
    // A server that answers 200 and then sends for as long as anyone reads.
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n");
    server.StreamBytes = 1LL << 30;
    auto request = Http::Get(server.Url(), 20);
    const bool done = PollUntilDone(request, 20);
    server.Stop();
    ASSERT_TRUE(done);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body().size(), HttpRequest::MaxBody);
    // What the kernel buffers before the reader hangs up is all that goes out, far from the gigabyte.
    EXPECT_LT(server.Streamed.load(), 64LL * 1024 * 1024) << "bytes sent";
}

} // namespace quorrel
