#pragma once
// A named object in the scene with a Transform and owned components.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // Creates an active root object in the active scene.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Like Create, with a Transform subclass (a RectTransform for UI objects).
    template <typename TransformT>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& GetName() const { return name_; }
    const std::string& Name() const override { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int Layer() const { return layer_; }
    void SetLayer(int l);

    Transform* transform() const { return transform_; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activation runs Awake (first time) and OnEnable below; deactivation runs
    // OnDisable and stops routines below.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Finding across every live object.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Engine use: the components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    bool DontDestroy() const { return dontDestroyOnLoad_; }

private:
    friend class World;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* go);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void InitTransform(std::unique_ptr<Transform> t, Transform* parent);
    // Runs Awake/OnEnable or OnDisable on this object and below after a change.
    void PropagateActivation(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Queues the object (and its children) or the component for destruction at the end of the frame.
void Destroy(GameObject* go);
void Destroy(Component* c);
void DestroyImmediate(GameObject* go);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* go);

template <typename TransformT>
GameObject* GameObject::CreateWith(const std::string& name, Transform* parent) {
    auto* go = new GameObject(name);
    go->InitTransform(std::make_unique<TransformT>(), parent);
    return go;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->Children())
        if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_->Children())
        for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->Parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/World.h"

namespace engine {

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : World::AllObjects()) {
        if (go->destroyed_ || (!includeInactive && !go->ActiveInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : World::AllObjects()) {
        if (go->destroyed_ || (!includeInactive && !go->ActiveInHierarchy())) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
