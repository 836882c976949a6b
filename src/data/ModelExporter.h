#pragma once
// Writes a kept piece into its collection slot: the mesh as text and, once
// the GPU has handed the pixels back, the painted surface as a PNG. A slot
// is taken exactly when its folder exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Mesh;
class Texture;
}  // namespace engine

namespace spindle {

class ModelExporter {
public:
    // Separator between the five sections of the mesh text.
    static constexpr const char* MESH_SECTION_SEPARATOR = "m|";

    // "{persistent}/model/{slot}".
    static std::string SlotFolderPath(int slot);
    // "/model/{slot}/mesh_item.mesh" and "/model/{slot}/renderer_texture_item",
    // relative to the persistent folder.
    static std::string MeshRelativePath(int slot);
    static std::string TextureRelativePath(int slot);
    // The persistent folder joined with a relative path.
    static std::string FullPath(std::string_view relativePath);
    // The lowest slot without a piece; -1 when all are taken. A folder left
    // without a readable mesh holds no piece: the place is free again.
    static int FindFreeSlot();
    // Whether `slot` holds a kept piece: its folder with a mesh that reads.
    static bool HoldsPiece(int slot);

    // Writes `mesh` as text under the persistent folder, replacing any file
    // atomically. False when the file could not be written.
    static bool SaveMesh(const engine::Mesh& mesh, std::string_view relativePath, std::string_view sectionSeparator);
    // The same with the mesh of the object's MeshFilter; false when it has none.
    static bool SaveMesh(const engine::GameObject& model, std::string_view relativePath,
                         std::string_view sectionSeparator);

    // Writes the pixels of `renderTexture` as a PNG under the persistent folder.
    // They are copied on the device at once (later drawing into the source, or
    // its release, does not change the file) and read back asynchronously: with
    // `isAsync` the call returns at once and the file appears a frame or more
    // later; without it the call waits. Nothing is written when the read-back
    // fails. `onDone` hears whether the file was written.
    static void SaveRendererTextureToFile(engine::Texture& renderTexture, std::string_view relativePath, bool isAsync,
                                          std::function<void(bool written)> onDone = {});
    // The whole mesh text: positions, uv0, uv1, normals, indices.
    static std::string MeshToString(const engine::Mesh& mesh, std::string_view sectionSeparator);

    // Section writers: each element's numbers followed by one space, elements
    // joined by `elementSeparator`; indices joined by single spaces.
    static std::string Vector3ArrToString(const std::vector<engine::Vector3>& values,
                                          std::string_view elementSeparator);
    static std::string Vector2ArrToString(const std::vector<engine::Vector2>& values,
                                          std::string_view elementSeparator);
    static std::string IntArrToString(const std::vector<int>& values);
    // Creates the folder and replaces the file atomically.
    static bool WriteStringToFile(std::string_view text, const std::string& fullPath);
};

}  // namespace spindle
