// An event of an advertisement object. The SDK raises it on its own thread while the game
// subscribes and unsubscribes on the main thread, so the list of handlers is guarded; handlers are
// called outside the lock, each with the arguments of the raise.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ads {

class AdObject;
struct AdEventArgs;

class AdEvent {
public:
    using Handler = std::function<void(const std::shared_ptr<AdObject>& sender, const AdEventArgs& args)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        std::lock_guard lock(mutex);
        const Token t = nextToken++;
        handlers.emplace_back(t, std::move(handler));
        return t;
    }

    void Unsubscribe(Token token) {
        std::lock_guard lock(mutex);
        std::erase_if(handlers, [&](const auto& h) { return h.first == token; });
    }

    void Raise(const std::shared_ptr<AdObject>& sender, const AdEventArgs& args) {
        std::vector<Handler> now;
        {
            std::lock_guard lock(mutex);
            for (auto& h : handlers) now.push_back(h.second);
        }
        for (auto& h : now)
            if (h) h(sender, args);
    }

    std::size_t HandlerCount() const {
        std::lock_guard lock(mutex);
        return handlers.size();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::pair<Token, Handler>> handlers;
    Token nextToken = 1;
};

} // namespace ads
