#include "platform/games/GamesService.h"

#include <mutex>

#include "platform/games/LocalGamesService.h"

namespace spindle::platform {

namespace {
std::unique_ptr<GamesService>& Slot() {
    static std::unique_ptr<GamesService> backend = std::make_unique<LocalGamesService>();
    return backend;
}
std::mutex& DispatchLock() {
    static std::mutex m;
    return m;
}
GamesService::Dispatcher& DispatchSlot() {
    static GamesService::Dispatcher d;
    return d;
}
}  // namespace

GamesService& GamesService::Get() { return *Slot(); }

void GamesService::SetBackend(std::unique_ptr<GamesService> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<LocalGamesService>();
}

void GamesService::SetDispatcher(Dispatcher dispatcher) {
    std::lock_guard<std::mutex> g(DispatchLock());
    DispatchSlot() = std::move(dispatcher);
}

void GamesService::Deliver(std::function<void()> fn) {
    Dispatcher d;
    {
        std::lock_guard<std::mutex> g(DispatchLock());
        d = DispatchSlot();
    }
    if (d)
        d(std::move(fn));
    else
        fn();
}

}  // namespace spindle::platform
