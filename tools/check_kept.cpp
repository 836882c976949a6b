// check_kept DATA_DIR SLOT...: reads each kept piece back the way the
// collection shelf does and prints one JSON line per slot. Exits 1 when a
// slot's mesh or texture does not read, or the texture carries no paint.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "data/ModelExporter.h"
#include "data/ModelImporter.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: check_kept DATA_DIR SLOT...\n");
        return 2;
    }
    engine::Paths::SetOverride(argv[1]);
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const int slot = std::atoi(argv[i]);
        nlohmann::ordered_json j;
        j["slot"] = slot;
        const auto mesh = spindle::ModelImporter::GetMesh(spindle::ModelExporter::MeshRelativePath(slot),
                                                          spindle::ModelExporter::MESH_SECTION_SEPARATOR);
        const auto texture = spindle::ModelImporter::GetTexture2D(spindle::ModelExporter::TextureRelativePath(slot));
        j["vertices"] = mesh ? mesh->VertexCount() : 0;
        j["triangles"] = mesh ? mesh->Triangles().size() / 3 : 0;
        size_t painted = 0;
        if (texture) {
            for (int y = 0; y < texture->Height(); ++y)
                for (int x = 0; x < texture->Width(); ++x)
                    if (texture->GetPixel(x, y).a > 0.0f) ++painted;
            j["texture"] = std::to_string(texture->Width()) + "x" + std::to_string(texture->Height());
        } else {
            j["texture"] = nullptr;
        }
        j["painted_texels"] = painted;
        const bool good = mesh && mesh->VertexCount() > 0 && !mesh->Triangles().empty() && texture && painted > 0;
        j["ok"] = good;
        ok = ok && good;
        std::printf("%s\n", j.dump().c_str());
    }
    return ok ? 0 : 1;
}
