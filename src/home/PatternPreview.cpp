#include "home/PatternPreview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "lathe/PatternShape.h"

namespace spindle {

namespace {

using engine::Vector2;

// The closed silhouette: the outline, then its mirror back to the start.
std::vector<Vector2> Silhouette(const PatternShape& shape) {
    std::vector<Vector2> ring = shape.TransformedPoints();
    for (size_t i = ring.size(); i-- > 0;) ring.push_back({ring[i].x, -ring[i].y});
    return ring;
}

// Crossings of the row at height y with the polygon's edges, sorted.
std::vector<float> Crossings(const std::vector<Vector2>& poly, float y) {
    std::vector<float> xs;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % n];
        if ((a.y <= y) == (b.y <= y)) continue;
        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

}  // namespace

std::shared_ptr<engine::Texture2D> PatternPreview::Render(const PatternShape& shape, int width, int height,
                                                          engine::Color fill, engine::Color edge) {
    auto tex = std::make_shared<engine::Texture2D>(width, height);
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
    std::vector<Vector2> poly = Silhouette(shape);
    if (poly.size() >= 3) {
        Vector2 lo = poly[0], hi = poly[0];
        for (const Vector2& p : poly) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const float margin = 0.08f;
        const float scale = std::min(width * (1 - 2 * margin) / std::max(hi.x - lo.x, 1e-4f),
                                     height * (1 - 2 * margin) / std::max(hi.y - lo.y, 1e-4f));
        const Vector2 mid = (lo + hi) * 0.5f;
        for (Vector2& p : poly) p = (p - mid) * scale + Vector2(width * 0.5f, height * 0.5f);
        std::vector<uint8_t> inside(static_cast<size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y) {
            const std::vector<float> xs = Crossings(poly, static_cast<float>(y) + 0.5f);
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const int x0 = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5f)));
                const int x1 = std::min(width - 1, static_cast<int>(std::floor(xs[k + 1] - 0.5f)));
                for (int x = x0; x <= x1; ++x) inside[static_cast<size_t>(y) * width + x] = 1;
            }
        }
        auto at = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < width && y < height && inside[static_cast<size_t>(y) * width + x];
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (!at(x, y)) continue;
                // Pixels within 3 of the outside draw the edge.
                bool border = false;
                for (int d = -3; d <= 3 && !border; ++d) border = !at(x + d, y) || !at(x, y + d);
                const engine::Color c = border ? edge : fill;
                uint8_t* o = &px[(static_cast<size_t>(y) * width + x) * 4];
                o[0] = static_cast<uint8_t>(c.r * 255);
                o[1] = static_cast<uint8_t>(c.g * 255);
                o[2] = static_cast<uint8_t>(c.b * 255);
                o[3] = static_cast<uint8_t>(c.a * 255);
            }
    }
    tex->SetPixels(0, 0, width, height, px.data());
    tex->Apply();
    return tex;
}

std::shared_ptr<engine::Sprite> PatternPreview::Sprite(const PatternShape& shape, int width, int height) {
    auto tex = Render(shape, width, height, engine::Color::Bytes(236, 196, 140), engine::Color::Bytes(92, 56, 30));
    return engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f);
}

}  // namespace spindle
