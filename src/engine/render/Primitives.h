#pragma once
// Small ready-made meshes, wound so their outside faces the viewer.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    // A width x height rectangle in the xy plane centred on the origin, facing -z (towards an unrotated camera).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // A cube of side `size` centred on the origin, one UV square per face.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
};

}  // namespace engine
