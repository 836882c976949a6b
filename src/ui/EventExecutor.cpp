/*
 * Hands work from any thread to the main thread through one static queue. Producers append under
 * the lock and then lower the empty flag; the instance's Update checks the flag, takes the whole
 * queue and runs it. The queue is static, so actions queued before an executor exists wait for
 * one.
 */
#include "ui/EventExecutor.h"

#include <cstdio>
#include <exception>

#include "engine/core/GameObject.h"

namespace spindle {

void EventExecutor::Initialize() {
    if (instance_) return;
    auto* go = engine::GameObject::Create("MainThreadExecutor");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<EventExecutor>();
}

bool EventExecutor::IsActive() { return instance_ != nullptr; }

void EventExecutor::ExecuteInUpdate(Action action, const engine::Object* target) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Keeps the id and not the pointer, so the later check never touches a destroyed target.
        adEventsQueue.push_back({std::move(action), target ? target->InstanceId() : 0});
    }
    // Lowered only after the entry is in the queue. If another batch has already taken that entry,
    // the next run merely swaps out an empty vector.
    adEventsQueueEmpty.store(false, std::memory_order_seq_cst);
}

void EventExecutor::InvokeInUpdate(engine::Event<>* uiEvent) {
    if (!uiEvent) return;
    // Holds the bare pointer, so the event must stay alive until the queue has run.
    ExecuteInUpdate([uiEvent] { uiEvent->Invoke(); });
}

void EventExecutor::SetFailureReporter(std::function<void(const std::string&)> reporter) {
    reporter_ = std::move(reporter);
}

void EventExecutor::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (!instance_) instance_ = this;
}

void EventExecutor::OnDisable() {
    if (instance_ == this) instance_ = nullptr;
}

void EventExecutor::Update() {
    if (instance_ == this) RunPending();
}

void EventExecutor::RunPending() {
    // One atomic read when nothing is queued.
    if (adEventsQueueEmpty.load(std::memory_order_seq_cst)) return;
    std::vector<Queued> batch;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Actions queued by a running action land in the emptied queue and wait for the next run,
        // so the loop below cannot grow.
        batch.swap(adEventsQueue);
        adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
    }
    // Outside the lock, so a long action never blocks producers. A failing
    // action is reported and the rest of the batch still runs: a dropped
    // callback could be a player's reward.
    for (auto& q : batch) {
        if (!q.action || (q.targetId != 0 && !engine::Object::IsAlive(q.targetId))) continue;
        try {
            q.action();
        } catch (const std::exception& e) {
            const std::string msg = std::string("queued action failed: ") + e.what();
            if (reporter_)
                reporter_(msg);
            else
                std::fprintf(stderr, "%s\n", msg.c_str());
        } catch (...) {
            if (reporter_)
                reporter_("queued action failed");
            else
                std::fprintf(stderr, "queued action failed\n");
        }
    }
}

}  // namespace spindle
