#pragma once
// A multicast callback. Listeners run in the order they were added; a listener
// removed or added while the event is being invoked takes effect next time.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Adds a listener; the token removes it again.
    Token Add(Handler h) {
        const Token t = ++lastToken_;
        handlers_.push_back({t, std::move(h)});
        return t;
    }
    void Remove(Token t) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == t) {
                handlers_.erase(it);
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = handlers_;  // listeners may change the list
        for (const auto& h : snapshot)
            if (h.second) h.second(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
