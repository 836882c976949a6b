#include "play/BrushFootprint.h"

#include <algorithm>
#include <cmath>

namespace spindle {

namespace {

// A patch while it grows: texel bounds (x0, y0, x1, y1) and its triangles' index range.
struct Box {
    int x0, y0, x1, y1;
    int first, last;
};

bool Touch(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

void Absorb(Box& a, const Box& b) {
    a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0),       std::max(a.x1, b.x1),
         std::max(a.y1, b.y1), std::min(a.first, b.first), std::max(a.last, b.last)};
}

long long Area(const Box& b) { return static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0); }

}  // namespace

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
    // Kept between stamps: a stamp runs every painted frame.
    static std::vector<engine::Vector2> screen;
    static std::vector<Box> boxes;
    boxes.clear();
    Project(mesh, clipFromObject, screen);
    const auto& tris = mesh.Triangles();
    const auto& uv = mesh.UV(0);
    const auto n = static_cast<int>(std::min(screen.size(), uv.size()));
    const float size = static_cast<float>(layerSize);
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
        const engine::Vector2 lo = glm::min(uv[a], glm::min(uv[b], uv[c]));
        const engine::Vector2 hi = glm::max(uv[a], glm::max(uv[b], uv[c]));
        // Whole texels around the texture-space box, one texel of margin for rounding.
        Box box{std::clamp(static_cast<int>(std::floor(lo.x * size)) - 1, 0, layerSize),
                std::clamp(static_cast<int>(std::floor(lo.y * size)) - 1, 0, layerSize),
                std::clamp(static_cast<int>(std::ceil(hi.x * size)) + 1, 0, layerSize),
                std::clamp(static_cast<int>(std::ceil(hi.y * size)) + 1, 0, layerSize),
                static_cast<int>(t),
                static_cast<int>(t) + 3};
        if (box.x1 <= box.x0 || box.y1 <= box.y0) continue;
        // Neighbouring triangles join the patch they touch.
        if (!boxes.empty() && Touch(boxes.back(), box))
            Absorb(boxes.back(), box);
        else
            boxes.push_back(box);
    }
    if (boxes.empty()) return f;
    // Patches that touch become one, so none overlaps another; past the
    // limit the pair that grows least when joined is joined.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i)
            for (size_t j = i + 1; j < boxes.size() && !joined; ++j)
                if (Touch(boxes[i], boxes[j])) {
                    Absorb(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
        if (!joined && boxes.size() > static_cast<size_t>(MAX_PATCHES)) {
            size_t bi = 0, bj = 1;
            long long best = -1;
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    Box u = boxes[i];
                    Absorb(u, boxes[j]);
                    const long long growth = Area(u) - Area(boxes[i]) - Area(boxes[j]);
                    if (best < 0 || growth < best) best = growth, bi = i, bj = j;
                }
            Absorb(boxes[bi], boxes[bj]);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
            joined = true;
        }
    }
    f.empty = false;
    f.patchCount = static_cast<int>(boxes.size());
    for (int i = 0; i < f.patchCount; ++i) {
        const Box& b = boxes[static_cast<size_t>(i)];
        f.patches[static_cast<size_t>(i)] = {{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, b.first, b.last - b.first};
    }
    return f;
}

}  // namespace spindle
