/*
 * Shows skeleton parts as world-space sprites and rasterises simple shapes into textures.
 * SpritePartBuilder hands out two callbacks: one creates a bone's object, the other attaches a
 * view whose SpriteRenderer takes what Show is given. ShapeSprite works apart from the views: it
 * tests pixel centres with ShapeDistance, turns the distance into alpha and keeps the finished
 * sprite in a map. That map has no lock, so calls belong on one thread.
 */
#include "engine/anim/SkeletonPartView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The renderer sits on the bone's object, not in the view, so it is fetched through the Ref on
// each use. When it is gone, Show does nothing and WorldBounds returns a default box.
class SpritePartView : public SkeletonPartView {
public:
    explicit SpritePartView(GameObject& bone) : renderer_(bone.AddComponent<SpriteRenderer>()) {}
    void Show(const std::shared_ptr<Sprite>& sprite, const Color& color, int order) override {
        SpriteRenderer* r = renderer_.Get();
        if (!r) return;
        if (r->sprite != sprite) r->sprite = sprite;
        r->color = color;
        r->sortingOrder = order;
    }
    Bounds WorldBounds() const override {
        const SpriteRenderer* r = renderer_.Get();
        return r && r->sprite ? r->WorldBounds() : Bounds{};
    }

private:
    Ref<SpriteRenderer> renderer_;
};

// Signed distance (pixels, negative inside) from p to the shape centred in a w x h box.
float ShapeDistance(const std::string& shape, Vector2 p, Vector2 half, float corner) {
    if (shape == "ellipse") {
        // A scaled circle; close enough for anti-aliasing at these sizes.
        const Vector2 q = p / half;
        const float len = glm::length(q);
        return (len - 1.0f) * std::min(half.x, half.y);
    }
    // Rect, like a name not listed here, keeps r at 0 and gets square corners.
    float r = 0;
    if (shape == "capsule") r = std::min(half.x, half.y);
    if (shape == "roundrect") r = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    // Measures to a core box shrunk by r, then takes r off again, which rounds the corners.
    // Capsule with half (10, 5): r is 5, the core is (5, 0), and p (10, 0) gives 5 + 0 - 5 = 0, on
    // the outline.
    const Vector2 d = glm::abs(p) - (half - r);
    return glm::length(glm::max(d, Vector2(0))) + std::min(std::max(d.x, d.y), 0.0f) - r;
}

}  // namespace

SkeletonPartBuilder SpritePartBuilder() {
    // The pivot is ignored here; the trailing 0 is pixelsPerUnit, keeping the data's own scale.
    return {[](const std::string& name, Transform* parent, Vector2) { return GameObject::Create(name, parent); },
            [](GameObject& bone) { return std::unique_ptr<SkeletonPartView>(new SpritePartView(bone)); }, 0};
}

std::shared_ptr<Sprite> ShapeSprite(const std::string& shape, Vector2 size, const Color& color, float cornerRadius,
                                    Vector2 pivot, float pixelsPerUnit) {
    using Key = std::tuple<std::string, int, int, uint32_t, int, int, int>;
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    // The minimum of 2 keeps the half extents passed to ShapeDistance above zero, which its
    // ellipse division needs.
    const int w = std::clamp(static_cast<int>(std::lround(size.x)), 2, 2048);
    const int h = std::clamp(static_cast<int>(std::lround(size.y)), 2, 2048);
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const uint32_t rgba = byte(color.r) << 24 | byte(color.g) << 16 | byte(color.b) << 8 | byte(color.a);
    const Key key{shape,
                  w,
                  h,
                  rgba,
                  static_cast<int>(cornerRadius),
                  static_cast<int>(pivot.x * 1000),
                  static_cast<int>(pivot.y * 1000) + static_cast<int>(pixelsPerUnit) * 10000};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    ImageData img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
    const Vector2 half(w * 0.5f, h * 0.5f);
    // A darker rim, a pixel and a half wide, keeps flat shapes readable on any background.
    const Color rim(color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, color.a);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vector2 p(x + 0.5f - half.x, y + 0.5f - half.y);
            // The half-pixel inset leaves room for the soft edge. In a rect 100 wide, the
            // outermost pixel centre is at -49.5 against a half of 49.5: d is 0 and coverage 0.5.
            // The next has d = -1, full rim; the third has d = -2 and takes the fill colour.
            const float d = ShapeDistance(shape, p, half - 0.5f, cornerRadius);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Color c = d > -2.0f ? rim : color;
            uint8_t* px = img.At(x, y);
            px[0] = static_cast<uint8_t>(byte(c.r));
            px[1] = static_cast<uint8_t>(byte(c.g));
            px[2] = static_cast<uint8_t>(byte(c.b));
            // Coverage scales alpha alone, so the colour is not premultiplied.
            px[3] = static_cast<uint8_t>(byte(c.a * coverage));
        }
    auto tex = std::make_shared<Texture2D>(std::move(img));
    tex->SetName(shape);
    tex->SetWrapMode(TextureWrapMode::Clamp);
    auto sprite = Sprite::Create(tex, {}, pivot, pixelsPerUnit);
    cache[key] = sprite;
    return sprite;
}

}  // namespace engine
