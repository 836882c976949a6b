/*
 * Looks up the main camera and the object's renderer on Awake and, if the flag is set, rescales
 * the mesh to the view's width. FillWidthScreen does nothing until Awake has found both.
 */
#include "lathe/MeshSizeController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace spindle {

void MeshSizeController::Awake() {
    cam = engine::Camera::Main();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (isFillWidthScreen) FillWidthScreen();
}

void MeshSizeController::FillWidthScreen() {
    if (!cam || !meshRenderer) return;
    const float extent = meshRenderer->WorldBounds().extents.x;
    if (!(extent > 0)) return;
    engine::Vector3 scale = transform()->LocalScale();
    // With orthographicSize 5, aspect 0.5 and extent 1, the scale is 5 / 2 = 2.5.
    scale.x = (2.0f * cam->orthographicSize * cam->Aspect()) / (2.0f * extent);
    transform()->SetLocalScale(scale);
}

}  // namespace spindle
