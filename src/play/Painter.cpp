#include "play/Painter.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Transform.h"

namespace spindle {

void Painter::Awake() { mainCamera = engine::Camera::Main(); }

Painter::BrushRects Painter::ComputeBrushRects(const engine::Vector2& screen, float s, float w, float h) {
    const float x0 = (screen.x - s * 0.5f) / w;
    const float y0 = (screen.y - s * 0.5f) / h;
    const float rw = s / w;
    const float rh = s / h;
    // The first rectangle stays uncut so that the brush picture isn't squeezed at a screen edge;
    // only the second is cut. For a 50 pixel brush at (100, 20) on a 1000 x 500 screen they are
    // (0.075, -0.01, 0.05, 0.1) and (0.075, 0, 0.125, 0.09).
    return {{x0, y0, rw, rh},
            {std::max(x0, 0.0f), std::max(y0, 0.0f), std::min(x0 + rw, 1.0f), std::min(y0 + rh, 1.0f)}};
}

void Painter::Paint(std::span<const engine::Vector3> brushPositions) {
    // A scene that makes its camera after the brush still gets one.
    if (!mainCamera) mainCamera = engine::Camera::Main();
    engine::Camera* cam = mainCamera.Get();
    PaintingController* target = subject.Get();
    if (!cam || !target || !uvSpaceMaterial || !target->mainTexture) return;
    const engine::Mesh* mesh = target->Mesh().get();
    if (!mesh) return;
    const float width = static_cast<float>(std::max(cam->PixelWidth(), 1));
    const float height = static_cast<float>(std::max(cam->PixelHeight(), 1));

    // Property ids looked up once: stamps run every painted frame.
    static const int brushTexId = engine::Shader::PropertyToID("_BrushTex");
    static const int pMatrixId = engine::Shader::PropertyToID("_PMatrix");
    static const int mvMatrixId = engine::Shader::PropertyToID("_MVMatrix");
    static const int countId = engine::Shader::PropertyToID("_StampCount");
    static const std::array<int, STAMPS_PER_DRAW> stampIds = [] {
        std::array<int, STAMPS_PER_DRAW> ids{};
        for (int k = 0; k < STAMPS_PER_DRAW; ++k)
            ids[k] = engine::Shader::PropertyToID("_Stamps[" + std::to_string(k) + "]");
        return ids;
    }();
    engine::Material& m = *uvSpaceMaterial;
    m.Set(brushTexId, std::static_pointer_cast<engine::Texture>(brushTexture));
    m.Set(pMatrixId, cam->ProjectionMatrix());
    const engine::Matrix4x4 mv = cam->WorldToCameraMatrix() * target->transform()->LocalToWorldMatrix();
    m.Set(mvMatrixId, mv);
    const engine::Matrix4x4 clipFromObject = cam->ProjectionMatrix() * mv;
    const engine::Vector4 colour = color.ToVec4();

    size_t next = 0;
    while (next < brushPositions.size()) {
        // Up to a draw's worth of stamps that reach the screen; wholly
        // off-screen ones change nothing and are left out.
        int count = 0;
        engine::Vector4 reach(1, 1, 0, 0);  // the clamp rectangles' bounding box
        for (; next < brushPositions.size() && count < STAMPS_PER_DRAW; ++next) {
            const engine::Vector3 screen = cam->WorldToScreenPoint(brushPositions[next]);
            const BrushRects rects = ComputeBrushRects({screen.x, screen.y}, brushSize, width, height);
            const engine::Vector4& c = rects.uvClamp;
            if (c.x >= c.z || c.y >= c.w) continue;
            reach = {std::min(reach.x, c.x), std::min(reach.y, c.y), std::max(reach.z, c.z), std::max(reach.w, c.w)};
            engine::Matrix4x4 stamp(0.0f);
            stamp[0] = rects.uvRect;
            stamp[1] = rects.uvClamp;
            stamp[2] = colour;
            m.Set(stampIds[count++], stamp);
        }
        if (count == 0) continue;
        m.Set(countId, static_cast<float>(count));
        // Only the texels under the brush can change: the pass runs there alone.
        const BrushFootprint footprint = BrushFootprint::Of(*mesh, clipFromObject, reach, target->mainTexture->Width());
        if (footprint.empty || !m.SetPass(0)) continue;
        target->RenderUVSpace(m, footprint);
    }
}

}  // namespace spindle
