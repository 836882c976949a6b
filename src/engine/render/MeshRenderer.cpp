#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace engine {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 c = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 e(0);
    // Absolute values keep the box large enough under rotation: extents (2, 1, 0) turned 90
    // degrees about z become (1, 2, 0).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * local.extents[j];
    return {c, e};
}

Bounds MeshRenderer::WorldBounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return Renderer::WorldBounds();
    return TransformBounds(filter->sharedMesh->GetBounds(), transform()->LocalToWorldMatrix());
}

uint64_t MeshRenderer::DrawStateHash() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return Mix(Renderer::DrawStateHash(), static_cast<const void*>(filter ? filter->sharedMesh.get() : nullptr));
}

uint64_t MeshRenderer::ContentHash() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return Mix(Renderer::ContentHash(), filter && filter->sharedMesh ? filter->sharedMesh->Version() : 0);
}

void MeshRenderer::Draw(const RenderContext&) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || filter->sharedMesh->Triangles().empty()) return;
    const Matrix4x4 model = transform()->LocalToWorldMatrix();
    for (const auto& m : materials_) {
        // Empty material slots are allowed and draw nothing.
        if (!m) continue;
        for (int p = 0; p < m->PassCount(); ++p)
            if (m->SetPass(p)) Graphics::DrawMeshNow(*filter->sharedMesh, model);
    }
}

}  // namespace engine
