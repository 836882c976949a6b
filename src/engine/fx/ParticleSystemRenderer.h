#pragma once
// Draws the ParticleSystem on the same object as camera-facing quads, all in
// one sprite batch (one draw call per system and texture). Particles in a
// local-space system follow the object and its scale.
// Lifecycle: OnEnable / OnDisable (through Renderer).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();

    // The picture of one particle (its texture and rect); nullptr draws a plain square.
    std::shared_ptr<Sprite> sprite;

    // Alpha blending by default; Additive makes glowing sparks. Gives this
    // renderer its own material.
    void SetBlendMode(BlendMode mode);

    int Queue() const override;
    Bounds WorldBounds() const override;
    void Draw(const RenderContext& ctx) override;
    uint64_t ContentHash() const override;
    // The shared alpha-blended particle material.
    static std::shared_ptr<Material> DefaultMaterial();

private:
    ParticleSystem* System() const;
    mutable Ref<ParticleSystem> system_;
};

}  // namespace engine
