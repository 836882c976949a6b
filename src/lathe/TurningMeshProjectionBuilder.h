#pragma once
// The workpiece's own flat silhouette, built like the pattern's so the two
// can be laid over each other at evaluation.
// Lifecycle: Start (mesh and listener), OnDestroy (listener).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "lathe/TurningController.h"

namespace spindle {

class TurningMeshProjectionBuilder : public engine::Component {
public:
    // Scene-set: the workpiece whose profile is shown.
    engine::Ref<TurningController> controller;

    const std::shared_ptr<engine::Mesh>& Mesh() const { return mesh; }
    void UpdateMesh();

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<Vector2> scratch;  // the shifted edge, reused between rebuilds
    engine::Ref<TurningController> listened;
    TurningController::Listener listener = 0;
};

}  // namespace spindle
