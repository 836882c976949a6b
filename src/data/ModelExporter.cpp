#include "data/ModelExporter.h"

#include "data/ModelImporter.h"

#include <filesystem>

#include "data/FileIO.h"
#include "data/NumberText.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Paths.h"

namespace spindle {

namespace {
// Each number is followed by a space, even the last of an element, so (1,2,3) and (4,5,6) joined
// by "|" give "1 2 3 |4 5 6 ". The importer stops after N numbers and so accepts that last space.
template <typename Vec, int N>
std::string VectorsToString(const std::vector<Vec>& values, std::string_view elementSeparator) {
    std::string out;
    // Twelve characters per number is only a guess to save reallocations; the string still grows
    // if it is exceeded.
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

// Must name the same folder as the two relative paths below, because FindFreeSlot tests this one
// while the saves write to those.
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
    // The empty test comes first because front() needs at least one character. Both "a/b" and
    // "/a/b" end up as "{persistent}/a/b".
    if (relativePath.empty() || relativePath.front() != '/') path += '/';
    path += relativePath;
    return path;
}

int ModelExporter::FindFreeSlot() {
    for (int i = 0; i < Utility::ITEM_COLLECTION_COUNT; ++i)
        if (!HoldsPiece(i)) return i;
    return -1;
}

bool ModelExporter::HoldsPiece(int slot) {
    std::error_code ec;
    if (!std::filesystem::exists(SlotFolderPath(slot), ec)) return false;
    const auto mesh = ModelImporter::GetMesh(MeshRelativePath(slot), MESH_SECTION_SEPARATOR);
    return mesh && mesh->VertexCount() > 0;
}

bool ModelExporter::SaveMesh(const engine::Mesh& mesh, std::string_view relativePath,
                             std::string_view sectionSeparator) {
    return WriteStringToFile(MeshToString(mesh, sectionSeparator), FullPath(relativePath));
}

bool ModelExporter::SaveMesh(const engine::GameObject& model, std::string_view relativePath,
                             std::string_view sectionSeparator) {
    const auto* filter = model.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh) return false;
    return SaveMesh(*filter->sharedMesh, relativePath, sectionSeparator);
}

void ModelExporter::SaveRendererTextureToFile(engine::Texture& renderTexture, std::string_view relativePath,
                                              bool isAsync, std::function<void(bool written)> onDone) {
    const int width = renderTexture.Width(), height = renderTexture.Height();
    const auto report = [&onDone](bool written) {
        if (onDone) onDone(written);
    };
    // A source without any area is reported as a failure before a temporary texture is taken.
    if (width <= 0 || height <= 0) return report(false);
    auto copy = engine::RenderTexture::GetTemporary(width, height, 0, engine::RenderTextureFormat::Default);
    if (!engine::Graphics::CopyTexture(renderTexture, *copy)) {
        // No read-back will run on this path, so the copy has to be given back here.
        engine::RenderTexture::ReleaseTemporary(copy);
        return report(false);
    }
    // The path is fixed now: the data folder may not be asked again later.
    const std::string path = FullPath(relativePath);
    // The callback may run after this function has returned, so it captures the path, size and
    // onDone by value, and from here on it is what releases the copy.
    auto request = engine::AsyncGPUReadback::Request(
        *copy, [copy, path, width, height, onDone](const engine::AsyncGPUReadbackRequest& r) {
            engine::RenderTexture::ReleaseTemporary(copy);
            bool written = false;
            const auto& pixels = r.GetData();
            // Four bytes per pixel are expected, so 1024 by 512 needs 2097152 bytes. The check
            // keeps the encoder from reading past a short buffer, and the cast comes first so the
            // product is computed in size_t, not int.
            if (!r.HasError() && pixels.size() == static_cast<size_t>(width) * height * 4) {
                const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(width, height, pixels.data());
                written =
                    !png.empty() && FileIO::WriteAtomically(
                                        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
            }
            if (onDone) onDone(written);
        });
    if (!isAsync) request->WaitForCompletion();
}

// MeshFromString reads the sections by position, so their order and the inner "|" must change in
// both places together. Empty arrays still keep their separators: without uvs, two "m|" stand side
// by side and the count stays at five.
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

// Unlike the vector sections, this has no space at the end: {0,1,2} gives "0 1 2". StringToIntArr
// would see a trailing space as an empty number and reject the whole section.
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
