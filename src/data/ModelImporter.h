#pragma once
// Reads kept pieces back for the collection shelf. Anything that is not a
// whole mesh text of our own form (missing, cut short, foreign) reads as no
// mesh, so the slot shows empty instead of stopping the game.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ImageCodec.h"

namespace engine {
class Mesh;
class Texture2D;
}  // namespace engine

namespace spindle {

class ModelImporter {
public:
    // Mesh files larger than this are not ours.
    static constexpr size_t MAX_MESH_FILE_BYTES = 64u << 20;
    // Textures wider or taller than this are not ours (and would not fit in memory).
    static constexpr int MAX_TEXTURE_SIZE = 4096;
    static constexpr size_t MAX_TEXTURE_FILE_BYTES = 96u << 20;

    // A new mesh from the file under the persistent folder; null when it is
    // missing or not a valid mesh text.
    static std::shared_ptr<engine::Mesh> GetMesh(std::string_view relativePath, std::string_view sectionSeparator);
    // The mesh of a whole mesh text; null when malformed: not five sections,
    // unreadable numbers, uv or normal counts other than none or one per
    // vertex, or triangles that are incomplete or name a missing vertex.
    static std::shared_ptr<engine::Mesh> MeshFromString(std::string_view text, std::string_view sectionSeparator);

    // A new texture holding the PNG of the file under the persistent folder, at
    // the image's own size; null when the file is missing or not a PNG that
    // decodes (the piece then shows unpainted).
    static std::shared_ptr<engine::Texture2D> GetTexture2D(std::string_view relativePath);
    // The same pixels, without a texture.
    static std::optional<engine::ImageData> GetTextureImage(std::string_view relativePath);

    // Section readers; an empty section is an empty array, nullopt when malformed.
    static std::optional<std::vector<engine::Vector3>> StringToVector3Arr(std::string_view text,
                                                                          std::string_view elementSeparator);
    static std::optional<std::vector<engine::Vector2>> StringToVector2Arr(std::string_view text,
                                                                          std::string_view elementSeparator);
    static std::optional<std::vector<int>> StringToIntArr(std::string_view text);
    // The whole file, or nullopt when missing or unreadable.
    static std::optional<std::string> ReadStringFromFile(const std::string& fullPath);
};

}  // namespace spindle
