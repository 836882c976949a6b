#pragma once
// A template for objects: a name and the function that builds one. Scene
// builders and data tables hand these out where a content editor would hand
// out a prefab; Instantiate makes a fresh copy each call.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

struct Prefab {
    std::string name;
    // Builds the object (with its children and components) under `parent`.
    std::function<GameObject*(Transform* parent)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
    // A new object named like the template, placed at `position` / `rotation` in world space.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const {
        if (!build) return nullptr;
        GameObject* go = build(parent);
        go->SetName(name);
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
        return go;
    }
};

}  // namespace engine
