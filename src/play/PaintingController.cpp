#include "play/PaintingController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

namespace spindle {

namespace {

// A whole-texture device copy; a layer handed in with another size is scaled instead.
void CopyLayer(engine::RenderTexture& src, engine::RenderTexture& dst) {
    if (src.Width() == dst.Width() && src.Height() == dst.Height())
        engine::Graphics::CopyTexture(src, dst);
    else
        engine::Graphics::Blit(src, &dst);
}

}  // namespace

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
    targetTexture1 = CreateTarget(textureSize, textureSize);
    targetTexture1->SetName("PaintStroke");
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
    if (targetTexture1 && targetTexture1->IsCreated()) targetTexture1->Release();
}

void PaintingController::TakeMesh() {
    if (auto* filter = GetComponent<engine::MeshFilter>()) mesh = filter->sharedMesh;
}

void PaintingController::BindPaintTexture() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        if (auto material = renderer->GetMaterial()) material->SetTexture("_PaintTex", mainTexture);
}

void PaintingController::ResetState() {
    engine::Graphics::PushRenderTarget(targetTexture1.get());
    engine::Graphics::Clear(true, true, engine::Color(1, 1, 1, 0));
    engine::Graphics::PopRenderTarget();
    CopyLayer(*targetTexture1, *mainTexture);
}

void PaintingController::RenderUVSpace(engine::Material& uvSpaceMaterial) {
    (void)uvSpaceMaterial;  // its pass is already current
    // A stroke in the creation frame comes before Start: take the mesh now.
    if (!mesh) TakeMesh();
    if (!mesh) return;
    // Not cleared: texels the mesh does not cover keep the paint copied last time.
    engine::Graphics::PushRenderTarget(targetTexture1.get());
    engine::Graphics::DrawMeshNow(*mesh, engine::Matrix4x4(1.0f));
    engine::Graphics::PopRenderTarget();
    CopyLayer(*targetTexture1, *mainTexture);
}

void PaintingController::RenderUVSpace(engine::Material& uvSpaceMaterial, const BrushFootprint& footprint) {
    (void)uvSpaceMaterial;  // its pass is already current
    if (!mesh) TakeMesh();
    if (!mesh || footprint.empty) return;
    if (mainTexture->Width() != targetTexture1->Width() || mainTexture->Height() != targetTexture1->Height()) {
        RenderUVSpace(uvSpaceMaterial);  // a layer of another size: the whole-texture path scales
        return;
    }
    engine::Graphics::PushRenderTarget(targetTexture1.get());
    engine::Graphics::SetScissor(&footprint.texels);
    engine::Graphics::DrawMeshNow(*mesh, engine::Matrix4x4(1.0f), footprint.firstIndex, footprint.indexCount);
    engine::Graphics::SetScissor(nullptr);
    engine::Graphics::PopRenderTarget();
    engine::Graphics::CopyTextureRegion(*targetTexture1, *mainTexture, footprint.texels);
}

void PaintingController::SetTexture(std::shared_ptr<engine::RenderTexture> texture) {
    if (!texture || !texture->IsCreated()) return;
    if (mainTexture && mainTexture != texture && mainTexture->IsCreated()) mainTexture->Release();
    mainTexture = std::move(texture);
    // The stroke target follows the layer, so strokes copy back only what they drew.
    CopyLayer(*mainTexture, *targetTexture1);
    BindPaintTexture();
}

std::shared_ptr<engine::RenderTexture> PaintingController::GetCopyTexture() const {
    auto copy = CreateTarget(mainTexture->Width(), mainTexture->Height());
    copy->SetWrapMode(mainTexture->GetWrapMode());
    copy->SetName("PaintLayerCopy");
    engine::Graphics::CopyTexture(*mainTexture, *copy);
    return copy;
}

}  // namespace spindle
