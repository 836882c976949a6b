#pragma once
// Draws a sprite in world space on the object's transform (pivot at the
// object), tinted and optionally flipped about the pivot; sorted among
// transparent renderers by sorting layer and order.
// Lifecycle: OnEnable / OnDisable (through Renderer).
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    explicit SpriteRenderer(std::shared_ptr<Sprite> s);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    int Queue() const override;
    Bounds WorldBounds() const override;
    void Draw(const RenderContext& ctx) override;
    uint64_t DrawStateHash() const override;
    uint64_t ContentHash() const override;
    // The shared "Sprites/Default" material every sprite starts with.
    static std::shared_ptr<Material> DefaultMaterial();
};

}  // namespace engine
