#include "engine/core/Routine.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends alone; the rest of the game carries on.
    try {
        throw;
    } catch (const std::exception& e) { std::fprintf(stderr, "routine failed: %s\n", e.what()); } catch (...) {
        std::fprintf(stderr, "routine failed\n");
    }
}

namespace {

bool WaitSatisfied(const Routine::promise_type& p, bool endOfFrame) {
    switch (p.wait) {
        case WaitKind::None: return !endOfFrame;
        case WaitKind::NextFrame: return !endOfFrame && Time::FrameCount() > p.waitFrame;
        case WaitKind::Seconds:
            return !endOfFrame && Time::FrameCount() > p.waitFrame && Time::GetTime() >= p.waitUntil;
        case WaitKind::RealSeconds:
            return !endOfFrame && Time::FrameCount() > p.waitFrame && Time::RealtimeSinceStartup() >= p.waitUntil;
        case WaitKind::Until: return !endOfFrame && p.predicate && p.predicate();
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::Child: return false;
    }
    return false;
}

struct Entry {
    RoutineHandle id;
    uint64_t ownerId;
    std::string name;
    Routine::Handle root;
    bool stopped = false;
};

// Entries are heap-held so starting a routine from inside another never moves
// the one that is running; finished and stopped ones are swept only when no
// routine is on the stack.
std::vector<std::unique_ptr<Entry>>& Entries() {
    static std::vector<std::unique_ptr<Entry>> entries;
    return entries;
}
RoutineHandle g_nextHandle = 1;
int g_depth = 0;

Entry* FindEntry(RoutineHandle id) {
    for (auto& e : Entries())
        if (e->id == id) return e.get();
    return nullptr;
}

void Sweep() {
    if (g_depth > 0) return;
    auto& v = Entries();
    for (size_t i = 0; i < v.size();) {
        if (v[i]->stopped || v[i]->root.done()) {
            v[i]->root.destroy();  // also destroys awaited children held in its frame
            v.erase(v.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

// Resumes the innermost awaited routine if its wait is over, then every parent
// whose awaited child has just finished.
void Run(Entry& e, bool endOfFrame) {
    if (e.stopped || e.root.done()) return;
    // Reused between calls: Run never re-enters itself.
    static std::vector<Routine::Handle> chain;
    chain.clear();
    chain.push_back(e.root);
    while (chain.back().promise().child && !chain.back().promise().child.done())
        chain.push_back(chain.back().promise().child);
    Routine::Handle leaf = chain.back();
    if (!WaitSatisfied(leaf.promise(), endOfFrame)) return;
    ++g_depth;
    leaf.promise().wait = WaitKind::None;
    leaf.promise().predicate = nullptr;
    leaf.resume();
    while (!e.stopped && chain.size() > 1 && chain.back().done()) {
        chain.pop_back();
        Routine::Handle parent = chain.back();
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        parent.resume();
    }
    --g_depth;
}

void StepPhase(bool endOfFrame) {
    // Routines started while stepping wait for the next step.
    const size_t count = Entries().size();
    for (size_t i = 0; i < count && i < Entries().size(); ++i) {
        Entry& e = *Entries()[i];
        if (e.stopped) continue;
        if (!Object::IsAlive(e.ownerId)) {
            e.stopped = true;
            continue;
        }
        Run(e, endOfFrame);
    }
    Sweep();
}

}  // namespace

bool Routine::ChildAwaiter::await_ready() {
    if (!child) return true;
    // Runs the child up to its first wait, like a fresh routine.
    ++g_depth;
    child.resume();
    --g_depth;
    return child.done();
}

bool WaitAwaiter::await_ready() const {
    if (kind == WaitKind::Until) return predicate && predicate();
    return false;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    p.waitFrame = Time::FrameCount();
    if (kind == WaitKind::Seconds) p.waitUntil = Time::GetTime() + seconds;
    if (kind == WaitKind::RealSeconds) p.waitUntil = Time::RealtimeSinceStartup() + seconds;
    p.predicate = predicate;
}

WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
WaitAwaiter Seconds(float s) { return {WaitKind::Seconds, s}; }
WaitAwaiter RealSeconds(float s) { return {WaitKind::RealSeconds, s}; }
WaitAwaiter Until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
    if (!routine.Valid() || !owner) return 0;
    const RoutineHandle id = g_nextHandle++;
    Entries().push_back(std::make_unique<Entry>(Entry{id, owner->InstanceId(), std::move(name), routine.Release()}));
    Entry* e = Entries().back().get();
    // Run at once up to the first wait.
    ++g_depth;
    e->root.resume();
    --g_depth;
    Sweep();
    return id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle)) e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopByName(const Component* owner, const std::string& name) {
    for (auto& e : Entries())
        if (e->ownerId == owner->InstanceId() && e->name == name) e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : Entries())
        if (e->ownerId == owner->InstanceId()) e->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    const Entry* e = FindEntry(handle);
    return e && !e->stopped && !e->root.done();
}

size_t RoutineScheduler::Count() { return Entries().size(); }
void RoutineScheduler::Step() { StepPhase(false); }
void RoutineScheduler::StepEndOfFrame() { StepPhase(true); }

void RoutineScheduler::Clear() {
    for (auto& e : Entries()) e->stopped = true;
    Sweep();
}

}  // namespace engine
