// A list of handlers raised together with the same arguments. Each subscription gets a token, so
// a subscriber can remove exactly its own handler again (handlers themselves cannot be compared).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        Token t = nextToken++;
        handlers.push_back({t, std::move(handler)});
        return t;
    }

    void Unsubscribe(Token token) {
        std::erase_if(handlers, [&](const Entry& e) { return e.token == token; });
    }

    // Calls every handler subscribed when the raise began and still subscribed when its turn
    // comes, so a handler may unsubscribe itself or others safely.
    void Raise(Args... args) {
        std::vector<Token> tokens;
        tokens.reserve(handlers.size());
        for (auto& e : handlers) tokens.push_back(e.token);
        for (Token t : tokens) {
            for (auto& e : handlers)
                if (e.token == t) {
                    Handler h = e.handler; // the list may change while it runs
                    if (h) h(args...);
                    break;
                }
        }
    }

    std::size_t HandlerCount() const { return handlers.size(); }
    bool Empty() const { return handlers.empty(); }
    void Clear() { handlers.clear(); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers;
    Token nextToken = 1;
};

} // namespace engine
