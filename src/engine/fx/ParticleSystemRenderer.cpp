#include "engine/fx/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

// The lambda runs on the first call only; later calls return the same material.
std::shared_ptr<Material> ParticleSystemRenderer::DefaultMaterial() {
    // Never destroyed: it may be used by renderers torn down at exit.
    static auto* m = new std::shared_ptr<Material>([] {
        auto mat = std::make_shared<Material>("Sprites/Default");
        mat->SetName("Particles/Default");
        return mat;
    }());
    return *m;
}

ParticleSystemRenderer::ParticleSystemRenderer() { SetSharedMaterial(DefaultMaterial()); }

void ParticleSystemRenderer::SetBlendMode(BlendMode mode) {
    auto m = GetMaterial();
    if (!m) return;
    // Replaces the whole render state with the transparent preset plus the blend mode, so other
    // state set earlier on the material is lost.
    RenderState s = RenderState::Transparent();
    s.blend = mode;
    m->SetRenderState(s);
}

int ParticleSystemRenderer::Queue() const {
    auto m = SharedMaterial();
    return m ? m->RenderQueue() : RenderQueue::Transparent;
}

ParticleSystem* ParticleSystemRenderer::System() const {
    // While the reference is empty each call looks again, so a system added after this renderer is
    // still found.
    if (!system_) system_ = GetComponent<ParticleSystem>();
    return system_.Get();
}

namespace {

// Scale and matrix that take a particle into the world.
struct Placement {
    Matrix4x4 toWorld{1.0f};
    float sizeScale = 1;
};

// World-space particles already hold world positions and keep the identity matrix and a scale of
// 1.
Placement PlacementOf(const ParticleSystem& ps) {
    Placement p;
    if (ps.simulationSpace == ParticleSpace::Local) {
        p.toWorld = ps.transform()->LocalToWorldMatrix();
        const Vector3 s = glm::abs(ps.transform()->LossyScale());
        // A quad has a single scale, so the largest axis counts: (1, -3, 2) gives 3. The absolute
        // value keeps mirrored objects from yielding negative sizes.
        p.sizeScale = std::max({s.x, s.y, s.z});
    }
    return p;
}

}  // namespace

Bounds ParticleSystemRenderer::WorldBounds() const {
    const ParticleSystem* ps = System();
    if (!ps || ps->Particles().empty()) return Renderer::WorldBounds();
    const Placement place = PlacementOf(*ps);
    // Starts inside out, so the first particle sets both corners.
    Vector3 lo(1e30f), hi(-1e30f);
    for (const Particle& p : ps->Particles()) {
        const Vector3 c(place.toWorld * Vector4(p.position, 1));
        // Half the diagonal of a square, rounded up a little: size 2 at scale 1 reaches 1.4143,
        // enough for any rotation.
        const float r = 0.5f * p.size * place.sizeScale * 1.4143f;  // a rotated quad's reach
        lo = glm::min(lo, c - r);
        hi = glm::max(hi, c + r);
    }
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

uint64_t ParticleSystemRenderer::ContentHash() const {
    uint64_t h = Mix(Renderer::ContentHash(), static_cast<const void*>(sprite.get()));
    if (sprite && sprite->GetTexture()) h = Mix(h, sprite->GetTexture()->ContentVersion());
    if (const ParticleSystem* ps = System())
        for (const Particle& p : ps->Particles()) {
            for (float f : {p.position.x, p.position.y, p.position.z, p.rotation, p.size}) h = Mix(h, f);
            h = Mix(h, p.color);
        }
    return h;
}

void ParticleSystemRenderer::Draw(const RenderContext& ctx) {
    ParticleSystem* ps = System();
    auto material = SharedMaterial();
    if (!ps || !material || ps->Particles().empty()) return;
    // The camera's right and up in world space: rows of the view rotation.
    const Vector3 right = glm::normalize(Vector3(ctx.view[0][0], ctx.view[1][0], ctx.view[2][0]));
    const Vector3 up = glm::normalize(Vector3(ctx.view[0][1], ctx.view[1][1], ctx.view[2][1]));
    const Vector4 uv = sprite ? sprite->UVRect() : Vector4(0, 0, 1, 1);
    Texture* tex = sprite ? sprite->GetTexture().get() : nullptr;
    // A non-square sprite keeps its shape; size is its larger side.
    Vector2 aspect(1, 1);
    if (sprite && sprite->GetRect().width > 0 && sprite->GetRect().height > 0) {
        const Rect& r = sprite->GetRect();
        // A 64 by 32 sprite gives (1, 0.5). The check above keeps zero sizes out of the division.
        aspect = r.width >= r.height ? Vector2(1, r.height / r.width) : Vector2(r.width / r.height, 1);
    }
    const Placement place = PlacementOf(*ps);
    for (const Particle& p : ps->Particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vector3 c(place.toWorld * Vector4(p.position, 1));
        const float half = 0.5f * p.size * place.sizeScale;
        const float a = p.rotation * Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        // Turns the camera axes by the particle's angle, then stretches each by the sprite's own
        // side. At 90 degrees rx points along up and ry along minus right.
        const Vector3 rx = (right * cs + up * sn) * (half * aspect.x);
        const Vector3 ry = (up * cs - right * sn) * (half * aspect.y);
        // Corners run lower left, upper left, upper right, lower right as seen by the camera, each
        // paired with its corner of the UV rectangle.
        const SpriteVertex q[4] = {{c - rx - ry, {uv.x, uv.y}, p.color},
                                   {c - rx + ry, {uv.x, uv.w}, p.color},
                                   {c + rx + ry, {uv.z, uv.w}, p.color},
                                   {c + rx - ry, {uv.z, uv.y}, p.color}};
        SpriteBatch::AddQuad(*material, tex, q);
    }
}

}  // namespace engine
