#include "play/MarkerInfo.h"

#include <memory>

#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace spindle {

namespace {

// The pen pictures point down with the nib's tip 8 texels above their bottom
// edge; the pivot goes on the tip and the picture is flipped about it, so the
// nib points up at the tip height.
constexpr float kTipFromBottom = 8.0f;
constexpr int kPenSortingOrder = 20;

engine::GameObject* AddPenPicture(engine::Transform* parent, const char* name, const std::string& image, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0, MarkerInfo::MARKER_TIP_HEIGHT, 0});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->flipY = true;
    sr->sortingOrder = order;
    if (auto tex = engine::AssetDatabase::LoadTexture(image)) {
        const float h = tex->ArtSize().y;
        sr->sprite = engine::Sprite::Create(tex, {}, {0.5f, kTipFromBottom / h},
                                            (h - kTipFromBottom) / MarkerInfo::MARKER_LENGTH);
    }
    return go;
}

}  // namespace

engine::Prefab MarkerInfo::MakeTemplate(const std::string& name, const std::string& image,
                                        const std::string& tintImage) {
    return {name, [name, image, tintImage](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create(name, parent);
                AddPenPicture(root->transform(), "Pen", image, kPenSortingOrder);
                if (!tintImage.empty()) AddPenPicture(root->transform(), "Tint", tintImage, kPenSortingOrder + 1);
                return root;
            }};
}

void MarkerInfo::TintMarker(engine::GameObject* marker, const engine::Color& color) {
    if (!marker) return;
    if (engine::Transform* tint = marker->transform()->Find("Tint"))
        if (auto* sr = tint->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->color = color;
}

}  // namespace spindle
