#pragma once
// Named float properties that clips can animate besides the transform, such as
// "alpha". Each registration says how to find a target component on an object
// and how to set the value. SpriteRenderer's "alpha" is built in; the UI
// registers its graphics, so the animation code does not depend on it. Lookups happen when a clip is bound
// to its objects, never per frame.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class AnimatedProperty {
public:
    using Finder = std::function<Component*(GameObject&)>;
    using Setter = std::function<void(Component&, float)>;

    // Adds a way to drive `name`. When an object has several matching
    // components, the earliest registration wins (register CanvasGroup before Image).
    static void Register(const std::string& name, Finder find, Setter set);
    template <typename T>
    static void Register(const std::string& name, void (*set)(T&, float)) {
        Register(
            name, [](GameObject& go) -> Component* { return go.GetComponent<T>(); },
            [set](Component& c, float v) { set(static_cast<T&>(c), v); });
    }
    // Whether anything is registered under `name`.
    static bool Has(const std::string& name);

    // A resolved target: the component and how to set it.
    struct Target {
        Ref<Component> component;
        const Setter* set = nullptr;
        explicit operator bool() const { return component && set; }
        void Apply(float v) const {
            if (Component* c = component.Get()) (*set)(*c, v);
        }
    };
    // The component on `go` that `name` drives, or an empty target.
    static Target Resolve(GameObject& go, const std::string& name);
};

}  // namespace engine
