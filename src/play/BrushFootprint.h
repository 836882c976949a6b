#pragma once
// Where one brush stamp can change the paint layer: the texels and the
// triangles of the mesh whose screen projection touches the brush square.
// The stroke pass then runs only there (a scissor and a range of indices)
// instead of over every texel the mesh covers.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"

namespace spindle {

class BrushFootprint {
public:
    // Nothing under the brush: the stamp changes no texel.
    bool empty = true;
    // Texels of the layer that may change (bottom-left origin), inside the layer.
    engine::PixelRect texels;
    // Triangle index range that covers them, in the mesh's index array.
    int firstIndex = 0;
    int indexCount = 0;

    // The footprint on a `layerSize` square layer of `mesh` drawn with
    // `clipFromObject` (projection x model-view), for the brush rectangle
    // `clamp` (x0, y0, x1, y1) in normalised screen coordinates.
    static BrushFootprint Of(const engine::Mesh& mesh, const engine::Matrix4x4& clipFromObject,
                             const engine::Vector4& clamp, int layerSize);

private:
    // Each vertex's normalised screen position; behind the camera is NaN.
    static void Project(const engine::Mesh& mesh, const engine::Matrix4x4& clipFromObject,
                        std::vector<engine::Vector2>& out);
};

}  // namespace spindle
