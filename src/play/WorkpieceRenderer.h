#pragma once
// The workpiece's renderer: its mesh drawn in the builder's grain runs, each
// with the wood shader's variant for that grain (the software rasteriser
// otherwise works out both grains on every pixel). Falls back to a plain mesh
// draw when the material is not the wood or the runs are not the mesh's.
#include <memory>

#include "engine/render/MeshRenderer.h"

namespace spindle {

class WorkpieceRenderer : public engine::MeshRenderer {
public:
    using engine::MeshRenderer::MeshRenderer;
    void Draw(const engine::RenderContext& ctx) override;
    // Draws since start-up that used a one-grain variant.
    static uint64_t VariantDraws();

private:
    std::shared_ptr<engine::Material> sideOnly_, endOnly_;
};

}  // namespace spindle
