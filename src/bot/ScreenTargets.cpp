#include "bot/ScreenTargets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lathe/ToolPicture.h"

namespace spindle::bot::ScreenTargets {

using engine::Vector2;
using engine::Vector3;

Vector2 ScreenSize() {
    engine::Engine* eng = engine::Engine::Current();
    // A zero size makes OnScreen refuse every point, so without an engine the tap searches below
    // return none.
    if (!eng) return {0, 0};
    return {static_cast<float>(eng->GetPlatform().Width()), static_cast<float>(eng->GetPlatform().Height())};
}

bool OnScreen(Vector2 s) {
    const Vector2 size = ScreenSize();
    return s.x >= 0 && s.y >= 0 && s.x < size.x && s.y < size.y;
}

std::optional<Vector2> FromWorld(const Vector3& world) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return std::nullopt;
    // Depth is dropped and the point is not limited to the drawable; test it with OnScreen where
    // visibility matters.
    const Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

std::optional<Vector3> ToWorld(Vector2 screen, float planeZ) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return std::nullopt;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    // The division below would give a huge or infinite distance for a ray almost parallel to the
    // plane.
    if (std::fabs(ray.direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + t * direction.z = planeZ: origin.z = -10, direction.z = 0.5 and planeZ = 0
    // give t = 20.
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    return ray.GetPoint(t);
}

bool OverNoInterface(Vector2 screen) { return engine::EventSystem::RaycastTop(screen) == nullptr; }

namespace {

bool IsSelfOrAncestor(const engine::GameObject* target, const engine::GameObject* go) {
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        if (t->gameObject() == target) return true;
    return false;
}

// Offsets from a rectangle's centre, as fractions of its half size: the
// centre, then two rings (a widget's centre may be covered by a badge).
constexpr Vector2 kProbe[] = {{0, 0},       {0.4f, 0},      {-0.4f, 0},    {0, 0.4f},     {0, -0.4f},
                              {0.4f, 0.4f}, {-0.4f, -0.4f}, {0.4f, -0.4f}, {-0.4f, 0.4f}, {0.75f, 0},
                              {-0.75f, 0},  {0, 0.75f},     {0, -0.75f}};

}  // namespace

bool Reaches(const engine::GameObject* target, Vector2 screen) {
    if (!target || !OnScreen(screen)) return false;
    engine::GameObject* hit = engine::EventSystem::RaycastTop(screen);
    // The raycast often hits a child, such as a button's label, so the hit is searched upwards for
    // the target. A hit outside the target's subtree means something covers it.
    if (!IsSelfOrAncestor(target, hit)) return false;
    engine::GameObject* handler = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit);
    // A handler above the target is accepted, so a label inside a button counts as reachable. A
    // handler below the target, such as a nested button, is refused because it would take the
    // click itself.
    return handler == nullptr || handler == target || IsSelfOrAncestor(handler, target);
}

std::optional<Vector2> TapPoint(const engine::GameObject* widget) {
    if (!widget || widget->IsDestroyed() || !widget->ActiveInHierarchy()) return std::nullopt;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(widget->transform());
    if (!rt) return std::nullopt;
    const engine::Rect r = rt->WorldRect();
    const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const Vector2 half(r.width * 0.5f, r.height * 0.5f);
    for (const Vector2& f : kProbe) {
        // The world rectangle is used directly as screen pixels. With x = 100 and width = 200 the
        // centre is 200 and the half width 100, so a factor of 0.4 probes x = 240.
        const Vector2 p = centre + f * half;
        if (Reaches(widget, p)) return p;
    }
    return std::nullopt;
}

std::optional<Vector2> TapPoint(const engine::Selectable* selectable) {
    if (!selectable || !selectable->IsActiveAndEnabled() || !selectable->IsInteractable()) return std::nullopt;
    return TapPoint(selectable->gameObject());
}

engine::Button* OverlayCloseButton() {
    engine::GameObject* hit = engine::EventSystem::RaycastTop(ScreenSize() * 0.5f);
    if (!hit) return nullptr;
    // The close button need not be an ancestor or child of the object hit, so the search starts
    // from the top of its hierarchy.
    engine::Transform* root = hit->transform();
    while (root->Parent()) root = root->Parent();
    for (engine::Button* b : root->gameObject()->GetComponentsInChildren<engine::Button>()) {
        std::string name = b->gameObject()->GetName();
        // Lower-casing lets "BtnClose" match; the unsigned char parameter keeps negative char
        // values out of tolower, where they are undefined.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        // The first match is returned without checking that a tap can reach it; TapPoint answers
        // that.
        if (name.find("close") != std::string::npos) return b;
    }
    return nullptr;
}

std::optional<Vector2> FreePointNear(Vector2 around, float radius) {
    if (OnScreen(around) && OverNoInterface(around)) return around;
    for (int ring = 1; ring <= 4; ++ring) {
        const float d = radius * static_cast<float>(ring) / 4.0f;
        for (int k = 0; k < 12; ++k) {
            // Steps of 30 degrees in radians, twelve to a full turn. With a radius of 80 the rings
            // lie at 20, 40, 60 and 80 pixels.
            const float a = static_cast<float>(k) * 0.5235988f;
            const Vector2 p = around + Vector2(std::cos(a), std::sin(a)) * d;
            if (OnScreen(p) && OverNoInterface(p)) return p;
        }
    }
    return std::nullopt;
}

std::optional<Vector2> ToolHoldPoint(const engine::Transform& tool, const char* preferred) {
    for (const std::string& child : {std::string(preferred), std::string()}) {
        const auto world = ToolPicture::HoldPoint(tool, child);
        if (!world) continue;
        const auto screen = FromWorld({world->x, world->y, 0});
        if (!screen) continue;
        // Near the middle of the picture, where a press still lands on it.
        for (float r = 0; r <= 24; r += 6) {
            const auto at = FreePointNear(*screen, r);
            const auto w = at ? ToWorld(*at) : std::nullopt;
            if (w && ToolPicture::Covers(tool, {w->x, w->y}, 0)) return at;
        }
    }
    return std::nullopt;
}

}  // namespace spindle::bot::ScreenTargets
