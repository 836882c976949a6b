#include "lathe/ToolPicture.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace spindle::ToolPicture {

namespace {

constexpr float VISIBLE_ALPHA = 0.5f;

using engine::SpriteRenderer;
using engine::Vector2;

std::vector<SpriteRenderer*> Pictures(const engine::Transform& tool) {
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* r : tool.gameObject()->GetComponentsInChildren<SpriteRenderer>())
        if (r->Enabled() && r->sprite && dynamic_cast<engine::Texture2D*>(r->sprite->GetTexture().get()))
            out.push_back(r);
    return out;
}

// The point of `r`'s sprite under the world point, in art pixels.
Vector2 TexelAt(const SpriteRenderer& r, Vector2 world) {
    const engine::Vector3 depth = r.transform()->Position();
    const engine::Vector3 local = r.transform()->InverseTransformPoint({world.x, world.y, depth.z});
    const engine::Sprite& s = *r.sprite;
    const engine::Rect& rect = s.GetRect();
    const float lx = r.flipX ? -local.x : local.x, ly = r.flipY ? -local.y : local.y;
    return {rect.x + s.Pivot().x * rect.width + lx * s.PixelsPerUnit(),
            rect.y + s.Pivot().y * rect.height + ly * s.PixelsPerUnit()};
}

bool Opaque(const SpriteRenderer& r, Vector2 texel) {
    const engine::Sprite& s = *r.sprite;
    const engine::Rect& rect = s.GetRect();
    if (texel.x < rect.x || texel.y < rect.y || texel.x >= rect.x + rect.width || texel.y >= rect.y + rect.height)
        return false;
    const auto* texture = static_cast<const engine::Texture2D*>(s.GetTexture().get());
    return texture->GetArtPixel(texel).a >= VISIBLE_ALPHA;
}

// World point of a texel centre of `r`'s sprite.
Vector2 WorldOf(const SpriteRenderer& r, Vector2 texel) {
    const engine::Sprite& s = *r.sprite;
    const engine::Rect& rect = s.GetRect();
    float lx = (texel.x + 0.5f - rect.x - s.Pivot().x * rect.width) / s.PixelsPerUnit();
    float ly = (texel.y + 0.5f - rect.y - s.Pivot().y * rect.height) / s.PixelsPerUnit();
    if (r.flipX) lx = -lx;
    if (r.flipY) ly = -ly;
    const engine::Vector3 w = r.transform()->TransformPoint({lx, ly, 0});
    return {w.x, w.y};
}

}  // namespace

bool HasPicture(const engine::Transform& tool) { return !Pictures(tool).empty(); }

bool Covers(const engine::Transform& tool, Vector2 p, float slack) {
    // The point itself, then two rings of samples a fingertip's width around it.
    std::vector<Vector2> samples{p};
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        const Vector2 d(std::cos(a), std::sin(a));
        samples.push_back(p + d * slack);
        samples.push_back(p + d * (0.5f * slack));
    }
    for (const SpriteRenderer* r : Pictures(tool))
        for (const Vector2& q : samples)
            if (Opaque(*r, TexelAt(*r, q))) return true;
    return false;
}

std::optional<Vector2> HoldPoint(const engine::Transform& tool, const std::string& child) {
    for (const SpriteRenderer* r : Pictures(tool)) {
        if (!child.empty() && r->gameObject()->GetName() != child) continue;
        const engine::Rect& rect = r->sprite->GetRect();
        Vector2 sum(0, 0);
        std::vector<Vector2> visible;
        for (float y = rect.y; y < rect.y + rect.height; y += 2)
            for (float x = rect.x; x < rect.x + rect.width; x += 2)
                if (Opaque(*r, {x, y})) visible.emplace_back(x, y), sum += Vector2(x, y);
        if (visible.empty()) continue;
        const Vector2 middle = sum / static_cast<float>(visible.size());
        Vector2 best = visible.front();
        float bestDistance = std::numeric_limits<float>::max();
        for (const Vector2& v : visible)
            if (const float d = glm::distance(v, middle); d < bestDistance) bestDistance = d, best = v;
        return WorldOf(*r, Opaque(*r, middle) ? middle : best);
    }
    return std::nullopt;
}

}  // namespace spindle::ToolPicture
