// Headless runs do not depend on how fast the network answers: a frame waits for the requests in
// flight (each up to its own timeout), so a probe answered after 300 ms gives the same dumps as
// one answered at once.
#include "app/ScenarioRunner.h"
#include "engine/platform/Http.h"
#include "support/EngineFixture.h"
#include "support/GameStores.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Answers every connection with 200 "ok" after `DelayMs`.
class SlowServer {
public:
    SlowServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        ::listen(listener, 8);
        thread = std::thread([this] { Serve(); });
    }
    ~SlowServer() {
        stop = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/probe"; }
    std::atomic<int> DelayMs{0};
    std::atomic<int> Answered{0};

private:
    void Serve() {
        for (;;) {
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) return;
            char buffer[2048];
            (void)::recv(client, buffer, sizeof buffer, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs.load()));
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ++Answered;
            ::close(client);
            if (stop) return;
        }
    }
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
};

class HeadlessNetworkTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = fs::temp_directory_path() / ("quorrel-headless-net-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        engine::Http::Shutdown();
        engine::Http::SetOffline(false);
        engine::Http::ClearRecords();
        engine::Log::SetEchoToStderr(true);
        EngineFixture::TearDown();
        ResetGameStores();
        fs::remove_all(dir);
    }

    // The player's start on a fresh install, probing `url`; the dump after `seconds`, as text.
    std::string DumpAfter(const std::string& url, const std::string& seconds, const std::string& name) {
        ResetEngine();
        ResetGameStores();
        engine::Http::SetOffline(false);
        engine::Http::ClearRecords();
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

    fs::path dir;
};

TEST_F(HeadlessNetworkTest, ASlowAnswerGivesTheSameDumpsAsAQuickOne) {
    SlowServer server;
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

} // namespace
