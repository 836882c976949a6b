#pragma once
// Where brush stamps can change the paint layer: the texels and the triangles
// of the mesh whose screen projection touches the brush square. The stroke
// pass then runs only there (a scissor and a range of indices per patch)
// instead of over every texel the mesh covers. A stamp usually lands on two
// patches of the layer far apart, the front of the piece and the back seen
// through it, so each gets its own rectangle.
#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"

namespace spindle {

class BrushFootprint {
public:
    static constexpr int MAX_PATCHES = 4;
    struct Patch {
        // Texels of the layer that may change (bottom-left origin), inside the layer.
        engine::PixelRect texels;
        // Triangle index range that covers them, in the mesh's index array.
        int firstIndex = 0;
        int indexCount = 0;
    };
    // Nothing under the brush: the stamp changes no texel.
    bool empty = true;
    // Patches with rectangles that do not overlap, so no texel is drawn twice.
    std::array<Patch, MAX_PATCHES> patches{};
    int patchCount = 0;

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
