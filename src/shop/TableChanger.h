#pragma once
// The workshop's table top: one picture per table item, stretched so it spans
// the camera's visible width exactly (height kept).
// Lifecycle: Awake fits the sprite already set.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace spindle {

class TableChanger : public engine::Component {
public:
    // Scene data: the picture of each table item (index = item index).
    std::vector<std::shared_ptr<engine::Sprite>> tableSprites;
    // The camera whose width the table fills (the main camera when unset).
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;

    // Shows table item `index`; one outside the pictures shows item 0.
    void ChangeTable(int index);
    // Puts `sprite` on the table and fits it.
    void ChangeSprite(std::shared_ptr<engine::Sprite> sprite);
    // Local scale x = visible width / the sprite's width; y and z kept.
    void MakeSpriteFillScreen();
    // The item shown (after the range fallback).
    int CurrentIndex() const { return current_; }

private:
    engine::Camera* Cam() const;
    engine::Ref<engine::SpriteRenderer> renderer_;
    int current_ = 0;
};

}  // namespace spindle
