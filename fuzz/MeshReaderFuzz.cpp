// libFuzzer target for the kept-piece mesh reader: any bytes must read as a
// consistent mesh or as nothing, and a mesh that reads must survive being
// written and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ModelExporter.h"
#include "data/ModelImporter.h"
#include "engine/render/Mesh.h"

namespace {
constexpr std::string_view SEP = "m|";

bool Consistent(const engine::Mesh& mesh) {
    const size_t n = mesh.VertexCount();
    for (size_t count : {mesh.UV(0).size(), mesh.UV(1).size(), mesh.Normals().size()})
        if (count != 0 && count != n) return false;
    if (mesh.Triangles().size() % 3 != 0) return false;
    for (int i : mesh.Triangles())
        if (i < 0 || static_cast<size_t>(i) >= n) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto mesh = spindle::ModelImporter::MeshFromString(text, SEP);
    if (!mesh) return 0;
    if (!Consistent(*mesh)) __builtin_trap();
    const auto again = spindle::ModelImporter::MeshFromString(spindle::ModelExporter::MeshToString(*mesh, SEP), SEP);
    if (!again || again->VertexCount() != mesh->VertexCount() || again->UV(0).size() != mesh->UV(0).size() ||
        again->UV(1).size() != mesh->UV(1).size() || again->Normals().size() != mesh->Normals().size() ||
        again->Triangles() != mesh->Triangles())
        __builtin_trap();
    return 0;
}
