#pragma once
// Draws the ParticleSystem on the same object inside a canvas: one quad per
// particle in canvas units (the system's positions, speeds and sizes are read
// as canvas units), batched with the other widgets. For effects over the
// interface, such as confetti on a panel.
// Lifecycle: LateUpdate marks the mesh for a rebuild while particles live.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;

class UiParticles : public Graphic {
public:
    // The picture of one particle; nullptr draws plain squares.
    void SetSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }

    const Texture* MainTexture() const override;
    bool Raycast(Vector2) const override { return false; }
    void LateUpdate() override;

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float scale) override;

private:
    ParticleSystem* System() const;
    std::shared_ptr<Sprite> sprite_;
    mutable Ref<ParticleSystem> system_;
    bool hadParticles_ = false;
};

}  // namespace engine
