#include "play/ColorInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace spindle {

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(engine::Color::ToByte(v)); }

}  // namespace

std::shared_ptr<engine::Texture2D> ColorInfo::MakeSwatch(const engine::Color& start, const engine::Color& end,
                                                         int size) {
    size = std::max(size, 8);
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float c = (size - 1) * 0.5f;
    const float radius = size * 0.46f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x - c) / radius, dy = (y - c) / radius;
            const float dist = std::sqrt(dx * dx + dy * dy);
            // The pair runs from the lower left to the upper right of the blob.
            const float t = std::clamp((dx + dy) * 0.3536f + 0.5f, 0.0f, 1.0f);
            engine::Color col = engine::Lerp(start, end, t);
            // A soft glossy highlight towards the upper left and a darker rim
            // give the flat disc the look of a drop of wet paint.
            const float hx = dx + 0.35f, hy = dy - 0.35f;
            const float highlight = std::max(0.0f, 1.0f - std::sqrt(hx * hx + hy * hy) / 0.45f);
            const float shade = 1.0f - 0.22f * std::clamp((dist - 0.7f) / 0.3f, 0.0f, 1.0f);
            const float lift = highlight * highlight * 0.45f;
            const float edge = std::clamp((1.0f - dist) * radius, 0.0f, 1.0f);  // one texel of anti-aliasing
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = Byte(col.r * shade + (1.0f - col.r * shade) * lift);
            p[1] = Byte(col.g * shade + (1.0f - col.g * shade) * lift);
            p[2] = Byte(col.b * shade + (1.0f - col.b * shade) * lift);
            p[3] = Byte(edge * col.a);
        }
    }
    auto tex = std::make_shared<engine::Texture2D>(size, size);
    tex->SetPixels(0, 0, size, size, px.data());
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    tex->BleedTransparentEdges();
    return tex;
}

}  // namespace spindle
