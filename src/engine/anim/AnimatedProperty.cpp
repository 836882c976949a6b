#include "engine/anim/AnimatedProperty.h"

#include <deque>

#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

struct Entry {
    std::string name;
    AnimatedProperty::Finder find;
    AnimatedProperty::Setter set;
};

// A deque keeps the setters' addresses stable for resolved targets. Sprites
// are known here; the UI registers its own graphics.
std::deque<Entry>& Entries() {
    static std::deque<Entry> entries = {
        {"alpha", [](GameObject& go) -> Component* { return go.GetComponent<SpriteRenderer>(); },
         [](Component& c, float v) { static_cast<SpriteRenderer&>(c).color.a = v; }},
    };
    return entries;
}

}  // namespace

void AnimatedProperty::Register(const std::string& name, Finder find, Setter set) {
    Entries().push_back({name, std::move(find), std::move(set)});
}

bool AnimatedProperty::Has(const std::string& name) {
    for (const auto& e : Entries())
        if (e.name == name) return true;
    return false;
}

AnimatedProperty::Target AnimatedProperty::Resolve(GameObject& go, const std::string& name) {
    for (const auto& e : Entries()) {
        if (e.name != name) continue;
        if (Component* c = e.find(go)) return {Ref<Component>(c), &e.set};
    }
    return {};
}

}  // namespace engine
