#pragma once
// Carries callbacks from other threads (the advertising network's) onto the
// main thread, where they run during the executor's next frame step.
// Lifecycle: Awake (kept across loads), Update (runs the queue), OnDisable.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace spindle {

class EventExecutor : public engine::Component {
public:
    using Action = std::function<void()>;

    // Creates the hidden "MainThreadExecutor" object once.
    static void Initialize();
    static bool IsActive();
    static EventExecutor* Instance() { return instance_; }

    // Any thread: queue `action` for the main thread's next frame. With a
    // target, the action is skipped if that object is gone by then.
    static void ExecuteInUpdate(Action action, const engine::Object* target = nullptr);
    // Queues invoking a parameterless UI event.
    static void InvokeInUpdate(engine::Event<>* uiEvent);
    // Receives each failing action's message (the crash-report service plugs in here).
    static void SetFailureReporter(std::function<void(const std::string&)> reporter);

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    // Runs every queued action now (the frame step).
    static void RunPending();

private:
    struct Queued {
        Action action;
        uint64_t targetId;  // 0: not tied to an object
    };
    static inline EventExecutor* instance_ = nullptr;
    static inline std::mutex lock_;
    static inline std::vector<Queued> adEventsQueue;
    static inline std::atomic<bool> adEventsQueueEmpty{true};
    static inline std::function<void(const std::string&)> reporter_;
};

}  // namespace spindle
