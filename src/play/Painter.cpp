#include "play/Painter.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace spindle {

void Painter::Awake() { mainCamera = engine::Camera::Main(); }

Painter::BrushRects Painter::ComputeBrushRects(const engine::Vector2& screen, float s, float w, float h) {
    const float x0 = (screen.x - s * 0.5f) / w;
    const float y0 = (screen.y - s * 0.5f) / h;
    const float rw = s / w;
    const float rh = s / h;
    return {{x0, y0, rw, rh},
            {std::max(x0, 0.0f), std::max(y0, 0.0f), std::min(x0 + rw, 1.0f), std::min(y0 + rh, 1.0f)}};
}

void Painter::Paint(const engine::Vector3& brushPos) {
    // A scene that makes its camera after the brush still gets one.
    if (!mainCamera) mainCamera = engine::Camera::Main();
    engine::Camera* cam = mainCamera.Get();
    PaintingController* target = subject.Get();
    if (!cam || !target || !uvSpaceMaterial || !target->mainTexture) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(brushPos);
    const float width = static_cast<float>(std::max(cam->PixelWidth(), 1));
    const float height = static_cast<float>(std::max(cam->PixelHeight(), 1));
    const BrushRects rects = ComputeBrushRects({screen.x, screen.y}, brushSize, width, height);

    // Property ids looked up once: a stamp runs every painted frame.
    static const int brushTexId = engine::Shader::PropertyToID("_BrushTex");
    static const int pMatrixId = engine::Shader::PropertyToID("_PMatrix");
    static const int rectId = engine::Shader::PropertyToID("_BrushUVRect");
    static const int clampId = engine::Shader::PropertyToID("_BrushUVClamp");
    static const int colorId = engine::Shader::PropertyToID("_BrushColor");
    static const int mainTexId = engine::Shader::PropertyToID("_MainTex");
    static const int mvMatrixId = engine::Shader::PropertyToID("_MVMatrix");
    engine::Material& m = *uvSpaceMaterial;
    m.Set(brushTexId, std::static_pointer_cast<engine::Texture>(brushTexture));
    m.Set(pMatrixId, cam->ProjectionMatrix());
    m.Set(rectId, rects.uvRect);
    m.Set(clampId, rects.uvClamp);
    m.Set(colorId, color.ToVec4());
    m.Set(mainTexId, std::static_pointer_cast<engine::Texture>(target->mainTexture));
    const engine::Matrix4x4 mv = cam->WorldToCameraMatrix() * target->transform()->LocalToWorldMatrix();
    m.Set(mvMatrixId, mv);
    // Only the texels under the brush can change: the pass runs there alone.
    const engine::Mesh* mesh = target->Mesh().get();
    if (!mesh) return;
    const BrushFootprint footprint =
        BrushFootprint::Of(*mesh, cam->ProjectionMatrix() * mv, rects.uvClamp, target->mainTexture->Width());
    if (footprint.empty) return;
    if (!m.SetPass(0)) return;
    target->RenderUVSpace(m, footprint);
}

}  // namespace spindle
