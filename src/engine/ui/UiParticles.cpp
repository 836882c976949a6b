/*
 * Turns the live particles of the ParticleSystem on the same object into tinted, rotated quads in
 * this graphic's mesh. LateUpdate only marks the mesh dirty; the quads are written later, when
 * OnPopulateMesh is called for the rebuild. Both reach the particles through one cached reference,
 * and MainTexture reports the sprite's texture, or nullptr so that the shared atlas is used.
 */
#include "engine/ui/UiParticles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

void UiParticles::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    SetVerticesDirty();
}

const Texture* UiParticles::MainTexture() const { return sprite_ ? sprite_->GetTexture().get() : nullptr; }

ParticleSystem* UiParticles::System() const {
    // While the reference is empty the lookup repeats on each call, so a system added after this
    // component is still found.
    if (!system_) system_ = GetComponent<ParticleSystem>();
    return system_.Get();
}

void UiParticles::LateUpdate() {
    // Particles move every frame; rebuild while any live, and once more when the last dies.
    const ParticleSystem* ps = System();
    const bool any = ps && ps->ParticleCount() > 0;
    if (any || hadParticles_) SetVerticesDirty();
    hadParticles_ = any;
}

void UiParticles::OnPopulateMesh(UiMesh& mesh, const Rect&, float) {
    const ParticleSystem* ps = System();
    if (!ps) return;
    // Without a picture every corner samples the atlas's white texel.
    const Vector2 white = UiAtlas::Get().WhiteUv();
    Vector4 uv(white.x, white.y, white.x, white.y);
    if (sprite_) uv = sprite_->UVRect();
    Vector2 aspect(1, 1);
    if (sprite_ && sprite_->GetRect().width > 0 && sprite_->GetRect().height > 0) {
        const Rect& r = sprite_->GetRect();
        // The longer side stays 1, so p.size is the length of the longer side: a 200 x 100 sprite
        // gives (1, 0.5), and a particle of size 40 becomes a 40 x 20 quad.
        aspect = r.width >= r.height ? Vector2(1, r.height / r.width) : Vector2(r.width / r.height, 1);
    }
    const Color tint = GetColor();
    // World-space particles are brought back into this rectangle's space.
    const bool world = ps->simulationSpace == ParticleSpace::World;
    const Matrix4x4 toLocal = world ? transform()->WorldToLocalMatrix() : Matrix4x4(1.0f);
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    for (const Particle& p : ps->Particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vector3 c3 = world ? Vector3(toLocal * Vector4(p.position, 1)) : p.position;
        const Vector2 c(c3.x, c3.y);
        const float half = 0.5f * p.size;
        const float a = p.rotation * Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        const Vector2 rx = Vector2(cs, sn) * (half * aspect.x);
        const Vector2 ry = Vector2(-sn, cs) * (half * aspect.y);
        // Corners run bottom left, top left, top right, bottom right, matching uvs entry by entry;
        // changing one order alone would twist the picture.
        const Vector2 corners[4] = {c - rx - ry, c - rx + ry, c + rx + ry, c + rx - ry};
        mesh.AddQuad(corners, uvs, p.color * tint);
    }
}

}  // namespace engine
