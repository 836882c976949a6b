#pragma once
// Frame-spanning routines as C++20 coroutines. A member function returning
// Routine may co_await NextFrame(), Seconds(t), RealSeconds(t), Until(pred),
// EndOfFrame() or another Routine. Routines are owned by the component that
// started them and die with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        uint64_t waitFrame = 0;  // the frame in which the wait began
        float waitUntil = 0;     // game or real time to reach
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;  // the routine being awaited

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once; the caller resumes when it finishes.
    struct ChildAwaiter {
        Handle child;
        bool await_ready();
        void await_suspend(Handle parent) {
            parent.promise().wait = WaitKind::Child;
            parent.promise().child = child;
        }
        void await_resume() {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitables.
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate = {};
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const {}
};
WaitAwaiter NextFrame();
WaitAwaiter Seconds(float seconds);                  // game time: stands still at time scale 0
WaitAwaiter RealSeconds(float seconds);              // real time: ignores the time scale
WaitAwaiter Until(std::function<bool()> predicate);  // checked now, then once a frame
WaitAwaiter EndOfFrame();

using RoutineHandle = uint64_t;

class Component;

// Runs every routine of every component. The engine calls Step once a frame
// after Update and StepEndOfFrame after rendering.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine, std::string name);
    static void Stop(RoutineHandle handle);
    static void StopByName(const Component* owner, const std::string& name);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static size_t Count();
    static void Step();
    static void StepEndOfFrame();
    static void Clear();
};

}  // namespace engine
