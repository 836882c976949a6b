#include "play/PaintingController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "play/PaintShaders.h"

namespace spindle {

std::shared_ptr<engine::RenderTexture> PaintingController::CreateTarget(int width, int height) {
    auto rt = std::make_shared<engine::RenderTexture>(width, height, 0, engine::RenderTextureFormat::ARGB32);
    rt->SetWrapMode(engine::TextureWrapMode::Repeat);
    rt->Create();
    return rt;
}

void PaintingController::Awake() {
    textureSize = std::max(textureSize, 1);
    mainTexture = CreateTarget(textureSize, textureSize);
    mainTexture->SetName("PaintLayer");
    ResetState();
    // Shown at once when the renderer is already there; Start binds it again
    // after the scene has set the object up.
    BindPaintTexture();
}

void PaintingController::Start() {
    TakeMesh();
    BindPaintTexture();
}

void PaintingController::OnDestroy() {
    if (mainTexture && mainTexture->IsCreated()) mainTexture->Release();
}

void PaintingController::TakeMesh() {
    if (auto* filter = GetComponent<engine::MeshFilter>()) mesh = filter->sharedMesh;
}

void PaintingController::BindPaintTexture() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        if (auto material = renderer->GetMaterial()) material->SetTexture("_PaintTex", mainTexture);
}

void PaintingController::ResetState() {
    engine::Graphics::PushRenderTarget(mainTexture.get());
    engine::Graphics::Clear(true, true, engine::Color(0, 0, 0, 0));
    engine::Graphics::PopRenderTarget();
}

void PaintingController::RenderUVSpace(engine::Material& uvSpaceMaterial, const BrushFootprint& footprint) {
    (void)uvSpaceMaterial;  // its pass is already current
    // A stroke in the creation frame comes before Start: take the mesh now.
    if (!mesh) TakeMesh();
    if (!mesh || footprint.empty || !mainTexture) return;
    engine::Graphics::PushRenderTarget(mainTexture.get());
    for (int i = 0; i < footprint.patchCount; ++i) {
        const BrushFootprint::Patch& patch = footprint.patches[static_cast<size_t>(i)];
        engine::Graphics::SetScissor(&patch.texels);
        engine::Graphics::DrawMeshNow(*mesh, engine::Matrix4x4(1.0f), patch.firstIndex, patch.indexCount);
    }
    engine::Graphics::SetScissor(nullptr);
    engine::Graphics::PopRenderTarget();
}

void PaintingController::SetTexture(std::shared_ptr<engine::RenderTexture> texture) {
    if (!texture || !texture->IsCreated()) return;
    if (mainTexture && mainTexture != texture && mainTexture->IsCreated()) mainTexture->Release();
    mainTexture = std::move(texture);
    BindPaintTexture();
}

std::shared_ptr<engine::RenderTexture> PaintingController::GetCopyTexture() const {
    auto copy = CreateTarget(mainTexture->Width(), mainTexture->Height());
    copy->SetWrapMode(mainTexture->GetWrapMode());
    copy->SetName("PaintLayerCopy");
    engine::Graphics::CopyTexture(*mainTexture, *copy);
    return copy;
}

std::shared_ptr<engine::RenderTexture> PaintingController::StraightCopy() const {
    auto copy = CreateTarget(mainTexture->Width(), mainTexture->Height());
    copy->SetWrapMode(mainTexture->GetWrapMode());
    copy->SetName("PaintLayerStraight");
    const auto unpremultiply = PaintShaders::CreateStraightAlphaMaterial();
    engine::Graphics::Blit(*mainTexture, copy.get(), unpremultiply.get());
    return copy;
}

}  // namespace spindle
