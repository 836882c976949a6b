/*
 * Sizes and places scene objects against the main camera's view, and tints a material by level.
 * The camera is read at wake-up and nothing here ticks, so a later change of aspect or view size
 * shows only when Fit runs again. If the camera or a needed component is absent, the object keeps
 * the transform it had.
 */
#include "play/FillScreen.h"

#include <algorithm>
#include <cmath>

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace spindle {

void FillScreen::Awake() { Fit(); }

void FillScreen::ChangeBackground(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = sprite;
    Fit();
}

void FillScreen::Fit() {
    auto* cam = engine::Camera::Main();
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (!cam || !sr || !sr->sprite) return;
    const float h = 2.0f * cam->orthographicSize;
    const float w = h * cam->Aspect();
    const engine::Vector2 size = sr->sprite->WorldSize();
    if (size.x <= 0 || size.y <= 0) return;
    // The larger ratio covers both directions. For a view 5 wide and 10 high and a 4 by 4 sprite,
    // max(2.5, 1.25) gives 2.5, and the 10 by 10 picture overflows sideways.
    const float s = std::max(h / size.y, w / size.x);
    transform()->SetLocalScale(engine::Vector3(s, s, s));
}

void BackgroundColor::Start() {
    if (colorCache.empty()) return;
    auto* r = GetComponent<engine::Renderer>();
    if (!r) return;
    const int n = static_cast<int>(colorCache.size());
    // Wraps into 0..n-1 even for a level below 1. With four colours, level 5 gives 0, while level
    // 0 gives -1 % 4 = -1, then 3.
    const int i = ((PrefManager::CurrentLevel() - 1) % n + n) % n;
    if (auto m = r->GetMaterial()) m->SetColor("_Color", colorCache[static_cast<size_t>(i)]);
}

void BackgroundFitCamera::Awake() {
    auto* cam = engine::Camera::Main();
    if (!cam) return;
    engine::Transform* ct = cam->transform();
    const float d = distanceToCamera;
    transform()->SetLocalPosition(ct->LocalPosition() + ct->Forward() * d);
    // Height of the view at distance d. The field of view is in degrees; 60 at d = 40 gives about
    // 46.2.
    const float height = 2.0f * d * std::tan(cam->fieldOfView * engine::Deg2Rad / 2.0f);
    transform()->SetLocalScale(engine::Vector3(height * cam->Aspect(), height, 1));
}

void PlacementController::Awake() {
    auto* cam = engine::Camera::Main();
    if (!cam) return;
    const float h = 2.0f * cam->orthographicSize;
    const float w = h * cam->Aspect();
    engine::Vector3 p = transform()->Position();
    // Edges are measured from the world origin; the other coordinates stay. With h = 10, Bottom at
    // distance 1 puts y at -4.
    switch (typeAlign) {
        case TypeAlign::Left: p.x = distance - w / 2; break;
        case TypeAlign::Right: p.x = w / 2 - distance; break;
        case TypeAlign::Bottom: p.y = distance - h / 2; break;
        case TypeAlign::Top: p.y = h / 2 - distance; break;
    }
    transform()->SetPosition(p);
}

}  // namespace spindle
