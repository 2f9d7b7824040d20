// A small HTTP server on a free loopback port for the tests of the network probe: it answers
// every connection with one fixed reply (any bytes, so a test can send a bad status or garbage),
// after an optional delay, and can hold its replies until the test releases them (or forever,
// for timeouts), stream filler after them for as long as the client reads, or hang up on every
// connection as a lost network would. It runs on its own thread and stops when it goes out of
// scope (or at Stop()).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorrel {

class LoopbackServer {
public:
    enum class Replies { AtOnce, Held };

    explicit LoopbackServer(std::string reply = OkReply("ok"), Replies when = Replies::AtOnce)
        : reply(std::move(reply)), held(when == Replies::Held) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0) throw std::runtime_error("cannot open a loopback socket");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::listen(listener, 16) != 0) {
            ::close(listener);
            throw std::runtime_error("cannot listen on a loopback port");
        }
        port = ntohs(addr.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() { Stop(); }
    void Stop() {
        if (!thread.joinable()) return;
        stop = true;
        Release();
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    static std::string OkReply(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body;
    }
    std::string Url(const std::string& path = "/probe") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Held replies go out now, and every later one at once.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            held = false;
        }
        changed.notify_all();
    }

    std::atomic<int> DelayMs{0};            // before each reply
    std::atomic<bool> Answering{true};      // false: every connection is reset at once, unanswered
    std::atomic<long long> StreamBytes{0};  // filler sent after the reply, while the client reads
    std::atomic<int> Answered{0};           // replies sent
    std::atomic<int> HungUp{0};             // connections reset unanswered
    std::atomic<long long> Streamed{0};     // filler bytes the client took

private:
    void Serve() {
        for (;;) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) return;
            if (stop) {
                ::close(client);
                return;
            }
            if (!Answering) {
                linger hard{1, 0}; // a reset, not a polite close
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                ::close(client);
                ++HungUp;
                continue;
            }
            char buffer[4096];
            (void)::recv(client, buffer, sizeof buffer, 0);
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] { return !held; });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs.load()));
            if (!stop) {
                (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
                ++Answered;
                Stream(client);
            }
            ::close(client);
        }
    }

    void Stream(int client) {
        const std::string chunk(64 * 1024, 'x');
        while (!stop && Streamed < StreamBytes) {
            const ssize_t n = ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) return; // the reader hung up
            Streamed += n;
        }
    }

    std::string reply;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool held;
    std::thread thread;
};

} // namespace quorrel
