#pragma once
// The workpiece's paint layer: a square render target shown over the wood as
// "_PaintTex" and addressed by the lathe mesh's first texture coordinate.
// The layer holds premultiplied colour, so a stroke is the mesh re-rendered
// in texture space and blended over the layer by the device: nothing reads
// the old paint and there is no second target to copy back from.
// Cleared paint is (0, 0, 0, 0): alpha 0 is bare wood. Files keep straight
// alpha (StraightCopy) as they always have.
// Lifecycle: Awake (target, clear, "_PaintTex"), Start (mesh, "_PaintTex"), OnDestroy (target).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "play/BrushFootprint.h"

namespace spindle {

class PaintingController : public engine::Component {
public:
    static constexpr int DEFAULT_TEXTURE_SIZE = 1024;

    // Texels per side of the layer; the scene may pass another size.
    explicit PaintingController(int size = DEFAULT_TEXTURE_SIZE) : textureSize(size) {}

    // The paint layer as the workpiece shows it (premultiplied alpha).
    std::shared_ptr<engine::RenderTexture> mainTexture;
    int textureSize;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Clears the layer to (0, 0, 0, 0).
    void ResetState();
    // Blends the stroke pass the caller made current (a premultiplied colour
    // per texel) over the layer, limited to the footprint's triangles and
    // texels: one draw per patch.
    void RenderUVSpace(engine::Material& uvSpaceMaterial, const BrushFootprint& footprint);
    // Makes `texture` the layer (owned from now on) when it is created on the device.
    void SetTexture(std::shared_ptr<engine::RenderTexture> texture);
    // A new target of the layer's size, format and wrap, holding a device-side
    // copy of it; the caller owns it.
    std::shared_ptr<engine::RenderTexture> GetCopyTexture() const;
    // The same with straight alpha, bare texels (1, 1, 1, 0): what a kept
    // piece's paint file holds.
    std::shared_ptr<engine::RenderTexture> StraightCopy() const;

    // The mesh strokes are rendered from (the object's mesh filter's, taken on
    // the first frame, or now when a stroke comes before it).
    const std::shared_ptr<engine::Mesh>& Mesh() {
        if (!mesh) TakeMesh();
        return mesh;
    }

private:
    static std::shared_ptr<engine::RenderTexture> CreateTarget(int width, int height);
    void TakeMesh();
    void BindPaintTexture();

    std::shared_ptr<engine::Mesh> mesh;
};

}  // namespace spindle
