#pragma once
// The workpiece's paint layer: a square render target shown over the wood as
// "_PaintTex" and addressed by the lathe mesh's first texture coordinate.
// Strokes are drawn into a second target by re-rendering the mesh in texture
// space, then copied over the layer, so each stroke reads the paint the last
// one left. Both targets hold the same texels between strokes, so a stroke
// limited to its footprint needs only that rectangle drawn and copied.
// Cleared paint is (1, 1, 1, 0): alpha 0 is bare wood.
// Lifecycle: Awake (targets, clear, "_PaintTex"), Start (mesh, "_PaintTex"), OnDestroy (targets).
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

    // Texels per side of both targets; the scene may pass another size.
    explicit PaintingController(int size = DEFAULT_TEXTURE_SIZE) : textureSize(size) {}

    // The paint layer as the workpiece shows it.
    std::shared_ptr<engine::RenderTexture> mainTexture;
    int textureSize;
    // Where a stroke is drawn before it is copied to mainTexture.
    std::shared_ptr<engine::RenderTexture> targetTexture1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Clears the layer to (1, 1, 1, 0).
    void ResetState();
    // Draws the mesh into targetTexture1 with the pass the caller made current
    // (the material is the one it set that pass on), then copies it over the layer.
    void RenderUVSpace(engine::Material& uvSpaceMaterial);
    // The same, limited to a brush's footprint: only its texels are drawn
    // (its triangles, under a scissor) and copied over the layer.
    void RenderUVSpace(engine::Material& uvSpaceMaterial, const BrushFootprint& footprint);
    // Makes `texture` the layer (owned from now on) when it is created on the device.
    void SetTexture(std::shared_ptr<engine::RenderTexture> texture);
    // A new target of the layer's size, format and wrap, holding a device-side
    // copy of it; the caller owns it.
    std::shared_ptr<engine::RenderTexture> GetCopyTexture() const;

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
