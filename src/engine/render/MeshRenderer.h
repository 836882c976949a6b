#pragma once
// MeshFilter holds the mesh of an object; MeshRenderer draws it with its
// materials (every pass of each), at the object's transform.
// Lifecycle: MeshRenderer uses OnEnable / OnDisable (through Renderer).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
    std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    Bounds WorldBounds() const override;
    void Draw(const RenderContext& ctx) override;
    uint64_t DrawStateHash() const override;
    uint64_t ContentHash() const override;
};

// Axis-aligned box around `local` after `m`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace engine
