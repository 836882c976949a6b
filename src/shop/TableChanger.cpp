#include "shop/TableChanger.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace spindle {

void TableChanger::Awake() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
    if (renderer_ && renderer_->sprite) MakeSpriteFillScreen();
}

engine::Camera* TableChanger::Cam() const { return mainCamera ? mainCamera.Get() : engine::Camera::Main(); }

void TableChanger::ChangeTable(int index) {
    // A stored index the pictures do not reach (an older or edited save) shows the default table.
    if (index < 0 || index >= static_cast<int>(tableSprites.size())) index = 0;
    current_ = index;
    if (!tableSprites.empty()) ChangeSprite(tableSprites[static_cast<size_t>(index)]);
}

void TableChanger::ChangeSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!renderer_) renderer_ = GetComponent<engine::SpriteRenderer>();
    if (!renderer_) return;
    renderer_->sprite = std::move(sprite);
    MakeSpriteFillScreen();
}

void TableChanger::MakeSpriteFillScreen() {
    engine::Camera* cam = Cam();
    if (!renderer_ || !renderer_->sprite || !cam) return;
    const float spriteWidth = renderer_->sprite->WorldSize().x;
    if (spriteWidth <= 0) return;
    const float visibleWidth = 2.0f * cam->orthographicSize * cam->Aspect();
    engine::Vector3 s = transform()->LocalScale();
    s.x = visibleWidth / spriteWidth;
    transform()->SetLocalScale(s);
}

}  // namespace spindle
