#pragma once
// Scene helpers that fit backgrounds and anchors to the camera.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace spindle {

// Scales its sprite uniformly so it covers the main camera's orthographic view.
// Lifecycle: Awake.
class FillScreen : public engine::Component {
public:
    void Awake() override;
    void ChangeBackground(const std::shared_ptr<engine::Sprite>& sprite);
    void Fit();
};

// Tints its material's "_Color" by level from a list. Lifecycle: Start.
class BackgroundColor : public engine::Component {
public:
    std::vector<engine::Color> colorCache;
    void Start() override;
};

// Places a backdrop quad `distanceToCamera` in front of a perspective camera,
// sized to fill its view. Lifecycle: Awake.
class BackgroundFitCamera : public engine::Component {
public:
    float distanceToCamera = 40.0f;
    void Awake() override;
};

// Pins an object to an edge of the orthographic view. Lifecycle: Awake.
class PlacementController : public engine::Component {
public:
    enum class TypeAlign { Left = 0, Right = 1, Bottom = 2, Top = 3 };
    TypeAlign typeAlign = TypeAlign::Bottom;
    float distance = 0;
    void Awake() override;
};

}  // namespace spindle
