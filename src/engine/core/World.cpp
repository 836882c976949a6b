#include "engine/core/World.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"

namespace engine {

namespace {
struct State {
    std::vector<std::unique_ptr<GameObject>> owned;
    std::vector<GameObject*> objects;  // creation order
    std::vector<Transform*> roots;
    std::vector<Component*> components;  // creation order; nulls swept at end of frame
    std::vector<Component*> unstarted;   // not started yet, in creation order
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentQueue;
};
// Built on the first call, so objects registered during static initialisation elsewhere still find
// a ready State.
State& S() {
    static State s;
    return s;
}

bool Runnable(const Component* c) { return c && !c->GetGameObject()->IsDestroyed() && c->IsActiveAndEnabled(); }
}  // namespace

const std::vector<GameObject*>& World::AllObjects() { return S().objects; }
const std::vector<Transform*>& World::Roots() { return S().roots; }
std::vector<Transform*>& World::MutableRoots() { return S().roots; }
size_t World::ObjectCount() { return S().objects.size(); }

// From here on owned deletes go, so it must come from new and have no other owner.
void World::Register(GameObject* go) {
    S().owned.emplace_back(go);
    S().objects.push_back(go);
}
void World::RegisterComponent(Component* c) {
    S().components.push_back(c);
    S().unstarted.push_back(c);
}
void World::AddRoot(Transform* t) { S().roots.push_back(t); }
void World::RemoveRoot(Transform* t) {
    auto& r = S().roots;
    r.erase(std::remove(r.begin(), r.end(), t), r.end());
}

void World::RunPendingStarts() {
    // Components that cannot start yet (inactive, disabled) wait for a later frame.
    auto& s = S();
    // The count is fixed up front: a component created inside a Start call is appended past n and
    // waits for the next pass.
    const size_t n = s.unstarted.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.unstarted[i];
        if (!Runnable(c) || c->started_) continue;
        // Flag and slot are settled before Start runs, so nothing Start triggers can start this
        // component twice.
        c->started_ = true;
        s.unstarted[i] = nullptr;
        c->Start();
    }
    // With three entries and the second disabled, the pass leaves null, second, null, and this
    // shrinks the list to the second alone.
    s.unstarted.erase(std::remove(s.unstarted.begin(), s.unstarted.end(), nullptr), s.unstarted.end());
}

void World::RunUpdates() {
    const size_t n = S().components.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched by index each time, because an Update that adds components may reallocate the
        // vector and break iterators.
        Component* c = S().components[i];
        if (Runnable(c) && c->started_) c->Update();
    }
}

void World::RunLateUpdates() {
    const size_t n = S().components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = S().components[i];
        if (Runnable(c) && c->started_) c->LateUpdate();
    }
}

void World::QueueDestroy(GameObject* go) {
    if (go->destroyed_) return;
    go->destroyed_ = true;
    for (auto& c : go->components_) c->destroyed_ = true;
    // Children enter the queue before their parent: destroying P with child C queues C, then P.
    // Setting destroyed_ first makes a repeated call return at once.
    for (Transform* child : go->transform()->Children()) QueueDestroy(child->gameObject());
    S().destroyQueue.push_back(go);
}

void World::QueueDestroy(Component* c) {
    // The Transform cannot be removed alone, since the object's place in the hierarchy depends on
    // it; it goes when the object goes.
    if (c->destroyed_ || c == c->GetGameObject()->transform()) return;
    c->destroyed_ = true;
    S().componentQueue.push_back(c);
}

void World::Unlist(Component* c) {
    for (auto* v : {&S().components, &S().unstarted}) {
        auto it = std::find(v->begin(), v->end(), c);
        // Slots are nulled, not erased, so a pass walking these lists by index neither skips nor
        // repeats a neighbour.
        if (it != v->end()) *it = nullptr;
    }
    // A component queued on its own goes with its object instead.
    auto& q = S().componentQueue;
    q.erase(std::remove(q.begin(), q.end(), c), q.end());
}

void World::EndComponent(Component* c) {
    if (c->enableCalled_) {
        // Cleared before the callback, so OnDisable cannot be run a second time from within
        // itself.
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // Comes last so that routines started by OnDisable or OnDestroy are stopped too.
    c->StopAllRoutines();
}

void World::DestroyNow(GameObject* go) {
    auto& s = S();
    if (std::find(s.objects.begin(), s.objects.end(), go) == s.objects.end()) return;
    Redraw::Mark();
    go->destroyed_ = true;
    // Children first, so a parent's OnDestroy sees them gone.
    const auto children = go->transform()->Children();
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (size_t i = 0; i < go->components_.size(); ++i) {
        go->components_[i]->destroyed_ = true;
        EndComponent(go->components_[i].get());
    }
    go->transform()->DetachFromParent();
    for (auto& c : go->components_) {
        Unlist(c.get());
        // An OnDestroy above may have queued one of these; it goes with its object.
        s.componentQueue.erase(std::remove(s.componentQueue.begin(), s.componentQueue.end(), c.get()),
                               s.componentQueue.end());
    }
    s.objects.erase(std::remove(s.objects.begin(), s.objects.end(), go), s.objects.end());
    s.destroyQueue.erase(std::remove(s.destroyQueue.begin(), s.destroyQueue.end(), go), s.destroyQueue.end());
    auto it = std::find_if(s.owned.begin(), s.owned.end(), [&](auto& p) { return p.get() == go; });
    if (it != s.owned.end()) {
        std::unique_ptr<GameObject> victim = std::move(*it);
        s.owned.erase(it);
        // Components go before the object; the Transform goes last.
        auto& comps = victim->components_;
        for (size_t i = comps.size(); i-- > 1;) comps[i].reset();
        comps.clear();
    }
}

void World::FlushDestroyed() {
    auto& s = S();
    // OnDestroy may queue more; loop until nothing is left.
    while (!s.destroyQueue.empty() || !s.componentQueue.empty()) {
        // One at a time: a component's OnDestroy may destroy objects, and a
        // destroyed object takes its queued components out of the queue.
        while (!s.componentQueue.empty()) {
            Component* c = s.componentQueue.front();
            s.componentQueue.erase(s.componentQueue.begin());
            GameObject* go = c->GetGameObject();
            if (go->IsDestroyed()) continue;
            Redraw::Mark();
            EndComponent(c);
            Unlist(c);
            auto& list = go->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        }
        if (!s.destroyQueue.empty()) DestroyNow(s.destroyQueue.front());
    }
    auto& v = s.components;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

void World::DestroySceneObjects() {
    // A copy, since destroying a root changes the live list.
    const auto roots = S().roots;
    for (Transform* t : roots)
        if (!t->gameObject()->DontDestroy()) DestroyNow(t->gameObject());
    FlushDestroyed();
}

void World::Clear() {
    while (!S().roots.empty()) DestroyNow(S().roots.back()->gameObject());
    FlushDestroyed();
}

}  // namespace engine
