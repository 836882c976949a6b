#pragma once
// Stretches a flat scene mesh along x so it spans the main camera's view.
// Lifecycle: Awake.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace spindle {

class MeshSizeController : public engine::Component {
public:
    explicit MeshSizeController(bool fillWidthScreen = false) : isFillWidthScreen(fillWidthScreen) {}

    bool isFillWidthScreen;

    // Local scale x becomes the view's width over the renderer's width; a
    // renderer with no width yet is left alone.
    void FillWidthScreen();

    void Awake() override;

private:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Camera> cam;
};

}  // namespace spindle
