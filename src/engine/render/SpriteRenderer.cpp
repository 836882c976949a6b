#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() {
    // The pointer is never deleted, so the material outlives all renderers, even static ones.
    static auto* m = new std::shared_ptr<Material>(std::make_shared<Material>("Sprites/Default"));
    return *m;
}

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultMaterial()); }
SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> s) : SpriteRenderer() { sprite = std::move(s); }

int SpriteRenderer::Queue() const {
    auto m = SharedMaterial();
    return m ? m->RenderQueue() : RenderQueue::Transparent;
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite) return Renderer::WorldBounds();
    Bounds local = sprite->LocalBounds();
    // Flipping mirrors the quad about the pivot (see Draw).
    if (flipX) local.center.x = -local.center.x;
    // Negating the centre is enough, as mirroring leaves the half size unchanged.
    if (flipY) local.center.y = -local.center.y;
    return TransformBounds(local, transform()->LocalToWorldMatrix());
}

uint64_t SpriteRenderer::DrawStateHash() const {
    uint64_t h = Mix(Mix(Renderer::DrawStateHash(), static_cast<const void*>(sprite.get())), color);
    return Mix(h, static_cast<uint64_t>(flipX) | static_cast<uint64_t>(flipY) << 1);
}

uint64_t SpriteRenderer::ContentHash() const {
    const Texture* t = sprite ? sprite->GetTexture().get() : nullptr;
    return Mix(Renderer::ContentHash(), t ? t->ContentVersion() : 0);
}

void SpriteRenderer::Draw(const RenderContext&) {
    auto material = SharedMaterial();
    // A fully transparent tint queues nothing, which also avoids breaking up a batch.
    if (!sprite || !material || color.a <= 0) return;
    const Vector2 size = sprite->WorldSize();
    const Vector2 lo = -sprite->Pivot() * size, hi = lo + size;
    const Vector4 uv = sprite->UVRect();
    // Flipping mirrors about the pivot: the quad mirrors and its texture corners swap.
    float x0 = lo.x, x1 = hi.x, y0 = lo.y, y1 = hi.y;
    float u0 = uv.x, u1 = uv.z, v0 = uv.y, v1 = uv.w;
    // Width 2 with pivot 0.25 spans -0.5 to 1.5 and flips to -1.5 to 0.5. x0 stays the left edge,
    // so the corner order holds and only the texture coordinates swap.
    if (flipX) x0 = -hi.x, x1 = -lo.x, std::swap(u0, u1);
    if (flipY) y0 = -hi.y, y1 = -lo.y, std::swap(v0, v1);
    const Matrix4x4 m = transform()->LocalToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    const SpriteVertex q[4] = {{at(x0, y0), {u0, v0}, color},
                               {at(x0, y1), {u0, v1}, color},
                               {at(x1, y1), {u1, v1}, color},
                               {at(x1, y0), {u1, v0}, color}};
    SpriteBatch::AddQuad(*material, sprite->GetTexture().get(), q);
}

}  // namespace engine
