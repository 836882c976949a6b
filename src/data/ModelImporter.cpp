#include "data/ModelImporter.h"

#include "data/FileIO.h"
#include "data/ModelExporter.h"
#include "data/NumberText.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace spindle {

namespace {

// Every part between separators, empty ones kept.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // The separator must not be empty: find would then match at start each time and the loop would
    // never end. MeshFromString and ParseVectors test for that first. The parts are views into
    // `text`, which has to outlive them, and empty text gives one empty part.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// The first N space-separated numbers of one element.
template <typename Vec, int N>
bool ParseElement(std::string_view element, Vec& out) {
    // With N = 3, "1 2 3" and "1 2 3 " both pass, while "1 2" fails because the text runs out at k
    // = 1. A double space yields an empty piece, which ParseFloat rejects. Anything after the Nth
    // number's space is not looked at.
    size_t start = 0;
    for (int k = 0; k < N; ++k) {
        const size_t space = element.find(' ', start);
        const std::string_view piece =
            element.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        const auto value = NumberText::ParseFloat(piece);
        if (!value) return false;
        out[k] = *value;
        if (space == std::string_view::npos) return k == N - 1;
        start = space + 1;
    }
    return true;
}

template <typename Vec, int N>
std::optional<std::vector<Vec>> ParseVectors(std::string_view text, std::string_view elementSeparator) {
    std::vector<Vec> out;
    // This has to come before the split, which would return one empty element and make a mesh
    // without uvs or normals look malformed.
    if (text.empty()) return out;
    if (elementSeparator.empty()) return std::nullopt;
    for (std::string_view element : Split(text, elementSeparator)) {
        Vec v(0.0f);
        if (!ParseElement<Vec, N>(element, v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

// The size a PNG says it has, from its header, before anything is decoded.
bool PngSizeWithin(std::string_view bytes, int maxSize) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test goes first because the later reads reach byte 23: signature at 0, chunk name
    // at 12, width at 16 and height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string_view(reinterpret_cast<const char*>(kSignature), 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Most significant byte first, so 00 00 02 00 gives 512. The unsigned cast stops bytes of
        // 0x80 and above from being sign-extended over the higher bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    return w > 0 && h > 0 && w <= static_cast<uint32_t>(maxSize) && h <= static_cast<uint32_t>(maxSize);
}

// Uvs and normals are optional as whole arrays, but a partly filled one is refused.
template <typename T>
bool NoneOrOnePerVertex(const std::vector<T>& values, size_t vertexCount) {
    return values.empty() || values.size() == vertexCount;
}

}  // namespace

std::shared_ptr<engine::Mesh> ModelImporter::GetMesh(std::string_view relativePath, std::string_view sectionSeparator) {
    const auto text = ReadStringFromFile(ModelExporter::FullPath(relativePath));
    if (!text) return nullptr;
    return MeshFromString(*text, sectionSeparator);
}

std::shared_ptr<engine::Mesh> ModelImporter::MeshFromString(std::string_view text, std::string_view sectionSeparator) {
    if (sectionSeparator.empty()) return nullptr;
    // Sections are cut before elements because "m|" itself contains the element separator. No
    // number is written with an "m", so the marker cannot appear inside a section.
    const std::vector<std::string_view> sections = Split(text, sectionSeparator);
    if (sections.size() != 5) return nullptr;
    auto vertices = StringToVector3Arr(sections[0], "|");
    auto uv0 = StringToVector2Arr(sections[1], "|");
    auto uv1 = StringToVector2Arr(sections[2], "|");
    auto normals = StringToVector3Arr(sections[3], "|");
    auto triangles = StringToIntArr(sections[4]);
    // An empty section passes here as an empty array; only a malformed one is nullopt. The text
    // "m|m|m|m|" therefore gives a mesh with no vertices, not null.
    if (!vertices || !uv0 || !uv1 || !normals || !triangles) return nullptr;

    // What the renderer indexes must line up with the vertices.
    const size_t n = vertices->size();
    if (!NoneOrOnePerVertex(*uv0, n) || !NoneOrOnePerVertex(*uv1, n) || !NoneOrOnePerVertex(*normals, n))
        return nullptr;
    if (triangles->size() % 3 != 0) return nullptr;
    // With 4 vertices the indices 0 to 3 pass and 4 fails. With no vertices, any index at all
    // fails.
    for (int index : *triangles)
        if (index < 0 || static_cast<size_t>(index) >= n) return nullptr;

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(*vertices));
    mesh->SetUV(0, std::move(*uv0));
    mesh->SetUV(1, std::move(*uv1));
    mesh->SetNormals(std::move(*normals));  // kept as stored, not recomputed
    mesh->SetTriangles(std::move(*triangles));
    return mesh;
}

std::optional<engine::ImageData> ModelImporter::GetTextureImage(std::string_view relativePath) {
    const auto bytes = FileIO::ReadAll(ModelExporter::FullPath(relativePath), MAX_TEXTURE_FILE_BYTES);
    if (!bytes || !PngSizeWithin(*bytes, MAX_TEXTURE_SIZE)) return std::nullopt;
    auto image = engine::ImageCodec::DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    if (!image || image->Empty()) return std::nullopt;
    return image;
}

std::shared_ptr<engine::Texture2D> ModelImporter::GetTexture2D(std::string_view relativePath) {
    auto image = GetTextureImage(relativePath);
    if (!image) return nullptr;
    return std::make_shared<engine::Texture2D>(std::move(*image), false);
}

std::optional<std::vector<engine::Vector3>> ModelImporter::StringToVector3Arr(std::string_view text,
                                                                              std::string_view elementSeparator) {
    return ParseVectors<engine::Vector3, 3>(text, elementSeparator);
}

std::optional<std::vector<engine::Vector2>> ModelImporter::StringToVector2Arr(std::string_view text,
                                                                              std::string_view elementSeparator) {
    return ParseVectors<engine::Vector2, 2>(text, elementSeparator);
}

// Every piece must be a complete integer, so "0 1 2" is read but a doubled, leading or trailing
// space gives nullopt.
std::optional<std::vector<int>> ModelImporter::StringToIntArr(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    for (std::string_view piece : Split(text, " ")) {
        const auto value = NumberText::ParseInt(piece);
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

// A file above the 64 MiB limit also gives nullopt, so GetMesh treats it like a missing one.
std::optional<std::string> ModelImporter::ReadStringFromFile(const std::string& fullPath) {
    return FileIO::ReadAll(fullPath, MAX_MESH_FILE_BYTES);
}

}  // namespace spindle
