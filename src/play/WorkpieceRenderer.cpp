#include "play/WorkpieceRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "lathe/TurningMeshBuilder.h"
#include "play/PaintShaders.h"

namespace spindle {

namespace {
uint64_t variantDraws = 0;
}

uint64_t WorkpieceRenderer::VariantDraws() { return variantDraws; }

void WorkpieceRenderer::Draw(const engine::RenderContext& ctx) {
    auto* filter = GetComponent<engine::MeshFilter>();
    auto* builder = GetComponent<TurningMeshBuilder>();
    const auto material = SharedMaterial();
    if (!filter || !filter->sharedMesh || !builder || !material || SharedMaterials().size() != 1 ||
        material->PassCount() != 1 || material->GetShader() != PaintShaders::WorkpieceShader() ||
        filter->sharedMesh != builder->Mesh() || builder->GrainRunsVersion() != filter->sharedMesh->Version() ||
        builder->GrainRuns().size() < 2)
        return MeshRenderer::Draw(ctx);
    const engine::Mesh& mesh = *filter->sharedMesh;
    const engine::Matrix4x4 model = transform()->LocalToWorldMatrix();
    auto variant = [&](std::shared_ptr<engine::Material>& slot, Grain grain) {
        if (!slot) slot = std::make_shared<engine::Material>(PaintShaders::WorkpieceShader(grain));
        slot->CopyPropertiesFrom(*material);
        return slot.get();
    };
    engine::Material* side = nullptr;
    engine::Material* end = nullptr;
    for (const GrainRun& run : builder->GrainRuns()) {
        engine::Material* m = material.get();
        if (run.grain == Grain::Side) m = side ? side : (side = variant(sideOnly_, Grain::Side));
        if (run.grain == Grain::End) m = end ? end : (end = variant(endOnly_, Grain::End));
        if (m != material.get()) ++variantDraws;
        if (m->SetPass(0)) engine::Graphics::DrawMeshNow(mesh, model, run.firstIndex, run.count);
    }
}

}  // namespace spindle
