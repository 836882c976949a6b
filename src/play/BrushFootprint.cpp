#include "play/BrushFootprint.h"

#include <algorithm>
#include <cmath>

namespace spindle {

void BrushFootprint::Project(const engine::Mesh& mesh, const engine::Matrix4x4& m, std::vector<engine::Vector2>& out) {
    const auto& v = mesh.Vertices();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const engine::Vector4 c = m * engine::Vector4(v[i], 1.0f);
        out[i] = c.w > 0 ? engine::Vector2(c.x, c.y) / c.w * 0.5f + 0.5f : engine::Vector2(NAN, NAN);
    }
}

BrushFootprint BrushFootprint::Of(const engine::Mesh& mesh, const engine::Matrix4x4& clipFromObject,
                                  const engine::Vector4& clamp, int layerSize) {
    BrushFootprint f;
    if (clamp.x >= clamp.z || clamp.y >= clamp.w || layerSize <= 0) return f;  // wholly off the screen
    static std::vector<engine::Vector2> screen;
    Project(mesh, clipFromObject, screen);
    const auto& tris = mesh.Triangles();
    const auto& uv = mesh.UV(0);
    const auto n = static_cast<int>(std::min(screen.size(), uv.size()));
    engine::Vector2 lo(INFINITY), hi(-INFINITY);
    int first = -1, last = -1;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const engine::Vector2 pa = screen[a], pb = screen[b], pc = screen[c];
        // A corner behind the camera: the triangle may reach anywhere on screen.
        const bool unknown = std::isnan(pa.x) || std::isnan(pb.x) || std::isnan(pc.x);
        if (!unknown) {
            const engine::Vector2 smin = glm::min(pa, glm::min(pb, pc)), smax = glm::max(pa, glm::max(pb, pc));
            if (smax.x < clamp.x || smax.y < clamp.y || smin.x > clamp.z || smin.y > clamp.w) continue;
        }
        lo = glm::min(lo, glm::min(uv[a], glm::min(uv[b], uv[c])));
        hi = glm::max(hi, glm::max(uv[a], glm::max(uv[b], uv[c])));
        if (first < 0) first = static_cast<int>(t);
        last = static_cast<int>(t) + 3;
    }
    if (first < 0) return f;
    // Whole texels around the texture-space box, one texel of margin for rounding.
    const float size = static_cast<float>(layerSize);
    const int x0 = std::clamp(static_cast<int>(std::floor(lo.x * size)) - 1, 0, layerSize);
    const int y0 = std::clamp(static_cast<int>(std::floor(lo.y * size)) - 1, 0, layerSize);
    const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x * size)) + 1, 0, layerSize);
    const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y * size)) + 1, 0, layerSize);
    if (x1 <= x0 || y1 <= y0) return f;
    f.empty = false;
    f.texels = {x0, y0, x1 - x0, y1 - y0};
    f.firstIndex = first;
    f.indexCount = last - first;
    return f;
}

}  // namespace spindle
