#pragma once
// Base of everything the frame renderer draws for a camera: mesh renderers,
// sprites, particles, skeleton characters. Opaque renderers (queue below
// 2500) draw first, by queue; then transparent ones by sorting layer, sorting
// order and distance, far to near. Ties keep the order renderers were enabled.
// Lifecycle: OnEnable / OnDisable list and unlist it for the frame renderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class Material;

// What a renderer draws with.
struct RenderContext {
    Camera* camera = nullptr;
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 cameraPosition{0};
    Vector3 cameraForward{0, 0, 1};
};

class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingOrder = 0;
    int sortingLayer = 0;
    // Scenery that rarely changes (a backdrop, fixed machinery): the frame
    // renderer may draw it once into a screen-sized layer and reuse that while
    // it and the camera stay as they are. Only a leading run of such
    // renderers in draw order, behind every opaque one, is layered.
    bool staticScenery = false;

    // Draw order queue (RenderQueue::Geometry for opaque, Transparent for blended).
    virtual int Queue() const;
    // World-space bounds (sorting and visibility; an empty box at the object by default).
    virtual Bounds WorldBounds() const;
    // Draws itself for the camera in `ctx`. Sprite-like renderers add quads to
    // SpriteBatch; others set a pass and call Graphics::DrawMeshNow.
    virtual void Draw(const RenderContext& ctx) = 0;

    // A digest of what this renderer's own fields make it draw (sorting,
    // materials; subclasses add theirs). A change asks for the frame to be
    // drawn: fields written directly need no setter for it.
    virtual uint64_t DrawStateHash() const;
    // DrawStateHash and the contents of what it draws with (materials and
    // their textures, meshes, sprites, particles), for telling which parts
    // of the screen changed. Placement is the frame renderer's to add.
    virtual uint64_t ContentHash() const;
    // Mixes `value` into the digest `h`.
    static uint64_t Mix(uint64_t h, uint64_t value) {
        return h ^ (value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
    static uint64_t Mix(uint64_t h, float value);
    static uint64_t Mix(uint64_t h, const Color& c);
    static uint64_t Mix(uint64_t h, const void* p) {
        return Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
    }

    // Materials, shared with whoever else holds them.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material, made on first use
    // (changing it touches no one else).
    std::shared_ptr<Material> GetMaterial();

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& All();
    // Changes whenever a renderer is listed or unlisted.
    static uint64_t ListVersion();

    void OnEnable() override;
    void OnDisable() override;

protected:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsInstance_ = false;
};

}  // namespace engine
