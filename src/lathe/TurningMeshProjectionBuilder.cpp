/*
 * Follows the controller's shape changes and refills a flat mesh with the workpiece's edge,
 * shifted into its local frame.
 */
#include "lathe/TurningMeshProjectionBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/PatternShape.h"

namespace spindle {

void TurningMeshProjectionBuilder::Start() {
    mesh = std::make_shared<engine::Mesh>();
    mesh->MarkDynamic();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = mesh;
    if (!controller) return;
    engine::Ref<TurningMeshProjectionBuilder> self(this);
    // Remembers where the listener was added, so OnDestroy removes it there even if the public
    // controller has been changed since.
    listened = controller;
    listener = controller->AddPostShapeChangeAction([self] {
        if (self) self->UpdateMesh();
    });
}

void TurningMeshProjectionBuilder::OnDestroy() {
    if (listened) listened->RemovePostShapeChangeAction(listener);
}

void TurningMeshProjectionBuilder::UpdateMesh() {
    if (!mesh) return;
    // Losing the controller empties the silhouette instead of leaving the last one on show.
    if (!controller) {
        mesh->Clear();
        return;
    }
    const Vector3 local = controller->transform()->LocalPosition();
    const auto& edge = controller->Edge();
    scratch.clear();
    for (const auto& e : edge) scratch.emplace_back(e.x - local.x, e.y - local.y);
    PatternShape::FillSilhouette(*mesh, scratch);
}

}  // namespace spindle
