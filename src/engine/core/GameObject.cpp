#include "engine/core/GameObject.h"

#include "engine/core/Redraw.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateWith<Transform>(name, parent);
}

void GameObject::InitTransform(std::unique_ptr<Transform> t, Transform* parent) {
    World::Register(this);
    // transform_ and its back pointer must be set before Attach, which compares against transform_
    // and walks up from it to test activity. The parent link comes first too, so that an object
    // created under an inactive parent doesn't wake.
    transform_ = t.get();
    transform_->gameObject_ = this;
    if (parent) {
        transform_->parent_ = parent;
        parent->children_.push_back(transform_);
    } else {
        World::AddRoot(transform_);
    }
    Attach(std::move(t));
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    Redraw::Mark();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Redraw::Mark();
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Transforms have no per-frame work; keeping them out halves the passes.
    if (raw != transform_) World::RegisterComponent(raw);
    if (!ActiveInHierarchy()) return;
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->destroyed_ && ActiveInHierarchy()) {
        raw->enableCalled_ = true;
        raw->OnEnable();
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // An earlier callback in this pass may have switched the object off again, hence the
            // fresh activity test.
            if (c->enabled_ && !c->enableCalled_ && ActiveInHierarchy()) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        } else if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
            c->StopAllRoutines();
        }
    }
    // Walks a copy, so a callback that adds or moves children doesn't disturb the loop.
    const auto children = transform_->Children();
    // A child that is off by its own flag was inactive before and stays so, and its whole subtree
    // is skipped.
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) child->gameObject()->PropagateActivation(nowActive);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    Redraw::Mark();
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    const bool now = ActiveInHierarchy();
    // The caller passes the activity from before the move, because it can't be worked out once the
    // parent has changed.
    if (now != wasActiveInHierarchy) PropagateActivation(now);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnTransformParentChanged();
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* go : World::AllObjects())
        if (!go->destroyed_ && go->ActiveInHierarchy() && go->name_ == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : World::AllObjects())
        if (!go->destroyed_ && go->ActiveInHierarchy() && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::AllObjects())
        if (!go->destroyed_ && go->ActiveInHierarchy() && go->tag_ == tag) out.push_back(go);
    return out;
}

void Destroy(GameObject* go) {
    if (go) World::QueueDestroy(go);
}
void Destroy(Component* c) {
    if (c) World::QueueDestroy(c);
}
void DestroyImmediate(GameObject* go) {
    if (go) World::DestroyNow(go);
}
void DontDestroyOnLoad(GameObject* go) {
    // The flag goes on the topmost ancestor, even when the call names a child.
    if (go) go->transform()->Root()->gameObject()->dontDestroyOnLoad_ = true;
}

}  // namespace engine
