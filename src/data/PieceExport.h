#pragma once
// Exports a kept piece for sharing or 3D printing: a binary glTF 2.0 file
// (mesh with normals and both UV sets, the painted surface embedded as PNG)
// and a binary STL (a closed solid in millimetres). Both are scaled so the
// piece is PIECE_LENGTH_MM long along its turning axis.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"

namespace engine {
class Mesh;
}

namespace spindle {

class PieceExport {
public:
    static constexpr float PIECE_LENGTH_MM = 100.0f;

    struct Result {
        bool ok = false;
        std::string error;  // why nothing (or not everything) was written
        std::string glbPath, stlPath;
        size_t glbBytes = 0, stlBytes = 0;
        size_t vertices = 0, triangles = 0;  // of the kept mesh, as the glTF holds them
        size_t stlTriangles = 0;             // the mesh's triangles less those of no area
    };

    // Writes "piece_<slot>.glb" and "piece_<slot>.stl" of the kept piece in
    // `slot` into `dir` (created if missing). A slot without a readable mesh
    // writes nothing; a missing or broken texture exports the piece unpainted.
    static Result ExportSlot(int slot, const std::string& dir);
    // The data folder's "exports" folder, where the collection shelf exports to.
    static std::string DefaultFolder();

    // The file bytes. `paint` is the paint layer (straight alpha, rows bottom
    // first); null means unpainted.
    static std::vector<uint8_t> BuildGlb(const engine::Mesh& mesh, const engine::ImageData* paint);
    static std::vector<uint8_t> BuildStl(const engine::Mesh& mesh);
    // The surface the player sees, flattened: the paint over the wood tone, opaque.
    static engine::ImageData BakeSurface(const engine::ImageData* paint);
};

}  // namespace spindle
