// Headless runs do not depend on how fast the network answers: a frame waits for the requests in
// flight (each up to its own timeout), so a probe answered after 300 ms gives the same dumps as
// one answered at once.
#include "app/ScenarioRunner.h"
#include "app/StopSignal.h"
#include "engine/platform/Http.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"


#include <atomic>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace quorrel {

namespace {

namespace fs = std::filesystem;

class HeadlessNetworkTest : public EngineFixture {
protected:

    // The player's start on a fresh install, probing `url`; the dump after `seconds`, as text.
    std::string DumpAfter(const std::string& url, const std::string& seconds, const std::string& name) {
        ResetEngine();
        quorrel::Options o;
        o.Headless = true;
        o.DataDir = (dir / ("data-" + name)).string();
        o.ProbeUrl = url;
        const fs::path out = dir / (name + ".json");
        std::istringstream script("wait " + seconds + "\ndump " + out.string() + "\n");
        std::ostringstream err;
        EXPECT_EQ(quorrel::RunScenario(o, script, "net.txt", {}, err), 0) << err.str();
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The dump without the ads stand-in's object numbers, which count on over the whole process
    // (two runs in one process number their advertisements differently; two processes do not).
    static nlohmann::json Comparable(const std::string& dump) {
        auto j = nlohmann::json::parse(dump);
        auto& ads = j["platform"]["ads"];
        if (ads.contains("calls"))
            for (auto& call : ads["calls"]) call.erase("ad");
        if (j["platform"]["advert"].is_object()) j["platform"]["advert"].erase("ad");
        return j;
    }

    TempFolder dir{"headless-net"};
};

TEST_F(HeadlessNetworkTest, ASlowAnswerGivesTheSameDumpsAsAQuickOne) {
    LoopbackServer server;
    server.DelayMs = 0;
    const std::string quick = DumpAfter(server.Url(), "1", "quick");
    server.DelayMs = 300;
    const auto start = std::chrono::steady_clock::now();
    const std::string slow = DumpAfter(server.Url(), "1", "slow");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(server.Answered, 2) << "each run probes once in its first second";
    EXPECT_GE(took, std::chrono::milliseconds(300)) << "the slow run waited for its answer";
    auto http = nlohmann::json::parse(quick)["platform"]["http"];
    ASSERT_EQ(http.size(), 1u) << quick;
    EXPECT_EQ(http[0]["finished"], true);
    EXPECT_EQ(http[0]["ok"], true);
    EXPECT_NE(quick.find("\"NetConnection\": true"), std::string::npos) << "the answer reached the game";
    EXPECT_EQ(Comparable(slow), Comparable(quick));
}

// A frame waiting for an answer that does not come (the probe gives up after 10 s) still stops at
// once on SIGTERM: the run ends with 143 long before the probe's timeout.
TEST_F(HeadlessNetworkTest, ASignalEndsTheWaitForAnAnswer) {
    LoopbackServer server(LoopbackServer::OkReply("ok"), LoopbackServer::Replies::Held);
    quorrel::Options o;
    o.Headless = true;
    o.DataDir = (dir / "data").string();
    o.ProbeUrl = server.Url();
    std::istringstream script("wait 100000\n");
    std::ostringstream err;
    std::thread signaller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        quorrel::StopSignal::SetForTests(SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    const int status = quorrel::RunScenario(o, script, "held.txt", {}, err);
    const auto took = std::chrono::steady_clock::now() - start;
    signaller.join();
    quorrel::StopSignal::SetForTests(0);
    EXPECT_EQ(status, 143) << err.str();
    EXPECT_LT(took, std::chrono::seconds(5)) << "the wait ran on to the probe's timeout";
    EXPECT_TRUE(err.str().empty()) << err.str();
}

} // namespace

} // namespace quorrel
