#include "data/ModelExporter.h"

#include <filesystem>

#include "data/FileIO.h"
#include "data/NumberText.h"
#include "data/Utility.h"
#include "engine/render/Mesh.h"
#include "engine/storage/Paths.h"

namespace spindle {

namespace {
template <typename Vec, int N>
std::string VectorsToString(const std::vector<Vec>& values, std::string_view elementSeparator) {
    std::string out;
    out.reserve(values.size() * N * 12);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += elementSeparator;
        for (int k = 0; k < N; ++k) {
            out += NumberText::FormatFloat(values[i][k]);
            out += ' ';
        }
    }
    return out;
}
}  // namespace

std::string ModelExporter::SlotFolderPath(int slot) {
    return engine::Paths::PersistentDataPath() + "/model/" + NumberText::FormatInt(slot);
}

std::string ModelExporter::MeshRelativePath(int slot) {
    return "/model/" + NumberText::FormatInt(slot) + "/mesh_item.mesh";
}

std::string ModelExporter::TextureRelativePath(int slot) {
    return "/model/" + NumberText::FormatInt(slot) + "/renderer_texture_item";
}

std::string ModelExporter::FullPath(std::string_view relativePath) {
    std::string path = engine::Paths::PersistentDataPath();
    if (relativePath.empty() || relativePath.front() != '/') path += '/';
    path += relativePath;
    return path;
}

int ModelExporter::FindFreeSlot() {
    for (int i = 0; i < Utility::ITEM_COLLECTION_COUNT; ++i) {
        std::error_code ec;
        if (!std::filesystem::exists(SlotFolderPath(i), ec)) return i;
    }
    return -1;
}

bool ModelExporter::SaveMesh(const engine::Mesh& mesh, std::string_view relativePath,
                             std::string_view sectionSeparator) {
    return WriteStringToFile(MeshToString(mesh, sectionSeparator), FullPath(relativePath));
}

std::string ModelExporter::MeshToString(const engine::Mesh& mesh, std::string_view sectionSeparator) {
    std::string text = Vector3ArrToString(mesh.Vertices(), "|");
    text += sectionSeparator;
    text += Vector2ArrToString(mesh.UV(0), "|");
    text += sectionSeparator;
    text += Vector2ArrToString(mesh.UV(1), "|");
    text += sectionSeparator;
    text += Vector3ArrToString(mesh.Normals(), "|");
    text += sectionSeparator;
    text += IntArrToString(mesh.Triangles());
    return text;
}

std::string ModelExporter::Vector3ArrToString(const std::vector<engine::Vector3>& values,
                                              std::string_view elementSeparator) {
    return VectorsToString<engine::Vector3, 3>(values, elementSeparator);
}

std::string ModelExporter::Vector2ArrToString(const std::vector<engine::Vector2>& values,
                                              std::string_view elementSeparator) {
    return VectorsToString<engine::Vector2, 2>(values, elementSeparator);
}

std::string ModelExporter::IntArrToString(const std::vector<int>& values) {
    std::string out;
    out.reserve(values.size() * 6);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ' ';
        out += NumberText::FormatInt(values[i]);
    }
    return out;
}

bool ModelExporter::WriteStringToFile(std::string_view text, const std::string& fullPath) {
    return FileIO::WriteAtomically(fullPath, text);
}

}  // namespace spindle
