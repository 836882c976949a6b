#include "data/PieceExport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "data/FileIO.h"
#include "data/ModelExporter.h"
#include "data/ModelImporter.h"
#include "engine/render/Mesh.h"
#include "engine/storage/Paths.h"

namespace spindle {

namespace {

using engine::Vector2;
using engine::Vector3;

// The turned wood's light (earlywood) tone, as the play scene's wood shader draws it.
constexpr float WOOD_TONE[3] = {0.84f, 0.67f, 0.49f};

// The piece in a right-handed frame (glTF's and STL's): the game's world is
// left-handed (camera looking towards +z), so z is mirrored and, where that
// turns the surface inside out, the winding is reversed.
struct Solid {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv0, uv1;
    std::vector<uint32_t> indices;
    Vector3 min, max;
};

double SignedVolume(const std::vector<Vector3>& p, const std::vector<uint32_t>& idx) {
    double v = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 &a = p[idx[i]], &b = p[idx[i + 1]], &c = p[idx[i + 2]];
        v += static_cast<double>(a.x) * (static_cast<double>(b.y) * c.z - static_cast<double>(b.z) * c.y) -
             static_cast<double>(a.y) * (static_cast<double>(b.x) * c.z - static_cast<double>(b.z) * c.x) +
             static_cast<double>(a.z) * (static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x);
    }
    return v / 6.0;
}

// Scaled so the piece's extent along the axis (x) is `length`.
Solid MakeSolid(const engine::Mesh& mesh, float length) {
    Solid s;
    const auto& v = mesh.Vertices();
    float lo = v.empty() ? 0.0f : v[0].x, hi = lo;
    for (const auto& p : v) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    const float scale = hi > lo ? length / (hi - lo) : 1.0f;
    s.positions.reserve(v.size());
    for (const auto& p : v) s.positions.push_back({(p.x - lo) * scale, p.y * scale, -p.z * scale});
    const auto& n = mesh.Normals();
    for (size_t i = 0; i < v.size(); ++i) {
        Vector3 d = i < n.size() ? Vector3{n[i].x, n[i].y, -n[i].z} : Vector3{0, 0, 0};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A missing or zero normal (the axis point of an end cap) faces along the axis.
        d = len > 1e-6f ? Vector3{d.x / len, d.y / len, d.z / len}
                        : Vector3{s.positions[i].x > length / 2 ? 1.0f : -1.0f, 0, 0};
        s.normals.push_back(d);
    }
    // Image files hold rows top first: glTF's v runs downwards.
    for (int ch = 0; ch < 2; ++ch) {
        auto& out = ch == 0 ? s.uv0 : s.uv1;
        const auto& in = mesh.UV(ch);
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(i < in.size() ? Vector2{in[i].x, 1.0f - in[i].y} : Vector2{0, 0});
    }
    const auto& t = mesh.Triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const int a = t[i], b = t[i + 1], c = t[i + 2];
        const int count = static_cast<int>(v.size());
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        s.indices.insert(s.indices.end(),
                         {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
    }
    if (SignedVolume(s.positions, s.indices) < 0)
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) std::swap(s.indices[i + 1], s.indices[i + 2]);
    s.min = s.max = s.positions.empty() ? Vector3{0, 0, 0} : s.positions[0];
    for (const auto& p : s.positions) {
        s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y), std::min(s.min.z, p.z)};
        s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y), std::max(s.max.z, p.z)};
    }
    return s;
}

template <class T>
void Append(std::vector<uint8_t>& out, const T* data, size_t count) {
    const size_t at = out.size();
    out.resize(at + sizeof(T) * count);
    if (count) std::memcpy(out.data() + at, data, sizeof(T) * count);
}

void Pad4(std::vector<uint8_t>& out, uint8_t fill) {
    while (out.size() % 4) out.push_back(fill);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The lathe's seam and its end rings hold copies of the same point computed a
// little differently (the sine of a full turn is not exactly 0); a solid needs
// them to be one point. Points within `cell` share the first one's coordinates.
void WeldPositions(std::vector<Vector3>& positions, float cell) {
    std::map<std::tuple<long long, long long, long long>, Vector3> seen;
    for (auto& p : positions) {
        const auto key = std::make_tuple(std::llround(p.x / cell), std::llround(p.y / cell), std::llround(p.z / cell));
        p = seen.emplace(key, p).first->second;
    }
}

float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

engine::ImageData PieceExport::BakeSurface(const engine::ImageData* paint) {
    engine::ImageData out;
    out.width = paint && !paint->Empty() ? paint->width : 1;
    out.height = paint && !paint->Empty() ? paint->height : 1;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const bool painted = paint && !paint->Empty();
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        const float a = painted ? paint->rgba[i + 3] / 255.0f : 0.0f;
        for (int c = 0; c < 3; ++c) {
            const float p = painted ? paint->rgba[i + c] / 255.0f : 0.0f;
            out.rgba[i + c] = static_cast<uint8_t>(std::lround((p * a + WOOD_TONE[c] * (1.0f - a)) * 255.0f));
        }
        out.rgba[i + 3] = 255;
    }
    return out;
}

std::vector<uint8_t> PieceExport::BuildGlb(const engine::Mesh& mesh, const engine::ImageData* paint) {
    const Solid s = MakeSolid(mesh, PIECE_LENGTH_MM / 1000.0f);  // glTF is in metres
    const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(BakeSurface(paint));
    const size_t n = s.positions.size();

    std::vector<uint8_t> bin;
    nlohmann::json views = nlohmann::json::array();
    auto view = [&](const void* data, size_t bytes, int target) {
        Pad4(bin, 0);
        nlohmann::json v = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}};
        if (target) v["target"] = target;
        Append(bin, static_cast<const uint8_t*>(data), bytes);
        views.push_back(v);
        return static_cast<int>(views.size() - 1);
    };
    const int vPos = view(s.positions.data(), n * sizeof(Vector3), 34962);
    const int vNrm = view(s.normals.data(), n * sizeof(Vector3), 34962);
    const int vUv0 = view(s.uv0.data(), n * sizeof(Vector2), 34962);
    const int vUv1 = view(s.uv1.data(), n * sizeof(Vector2), 34962);
    const int vIdx = view(s.indices.data(), s.indices.size() * sizeof(uint32_t), 34963);
    const int vPng = view(png.data(), png.size(), 0);
    Pad4(bin, 0);

    constexpr int FLOAT = 5126, UINT = 5125;
    nlohmann::json accessors = {
        {{"bufferView", vPos},
         {"componentType", FLOAT},
         {"count", n},
         {"type", "VEC3"},
         {"min", {s.min.x, s.min.y, s.min.z}},
         {"max", {s.max.x, s.max.y, s.max.z}}},
        {{"bufferView", vNrm}, {"componentType", FLOAT}, {"count", n}, {"type", "VEC3"}},
        {{"bufferView", vUv0}, {"componentType", FLOAT}, {"count", n}, {"type", "VEC2"}},
        {{"bufferView", vUv1}, {"componentType", FLOAT}, {"count", n}, {"type", "VEC2"}},
        {{"bufferView", vIdx}, {"componentType", UINT}, {"count", s.indices.size()}, {"type", "SCALAR"}}};
    const nlohmann::json tone = {SrgbToLinear(WOOD_TONE[0]), SrgbToLinear(WOOD_TONE[1]), SrgbToLinear(WOOD_TONE[2]),
                                 1.0};
    nlohmann::json doc = {
        {"asset", {{"version", "2.0"}, {"generator", "Spindle"}}},
        {"scene", 0},
        {"scenes", {{{"name", "Kept piece"}, {"nodes", {0}}}}},
        {"nodes", {{{"name", "Piece"}, {"mesh", 0}}}},
        {"meshes",
         {{{"name", "Piece"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}, {"TEXCOORD_1", 3}}},
              {"indices", 4},
              {"material", 0},
              {"mode", 4}}}}}}},
        {"materials",
         {{{"name", "Painted wood"},
           {"pbrMetallicRoughness",
            {{"baseColorTexture", {{"index", 0}, {"texCoord", 0}}},
             {"metallicFactor", 0.0},
             {"roughnessFactor", 0.75}}},
           // The texture already holds the wood under the paint; the bare tone is kept for tools that want it.
           {"extras", {{"woodTone", tone}}}}}},
        {"samplers", {{{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}}}},
        {"images", {{{"bufferView", vPng}, {"mimeType", "image/png"}}}},
        {"textures", {{{"sampler", 0}, {"source", 0}}}},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers", {{{"byteLength", bin.size()}}}}};
    std::string json = doc.dump();
    while (json.size() % 4) json.push_back(' ');

    std::vector<uint8_t> out;
    PutU32(out, 0x46546C67u);  // "glTF"
    PutU32(out, 2);
    PutU32(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    PutU32(out, static_cast<uint32_t>(json.size()));
    PutU32(out, 0x4E4F534Au);  // "JSON"
    Append(out, reinterpret_cast<const uint8_t*>(json.data()), json.size());
    PutU32(out, static_cast<uint32_t>(bin.size()));
    PutU32(out, 0x004E4942u);  // "BIN\0"
    Append(out, bin.data(), bin.size());
    return out;
}

std::vector<uint8_t> PieceExport::BuildStl(const engine::Mesh& mesh) {
    Solid s = MakeSolid(mesh, PIECE_LENGTH_MM);
    WeldPositions(s.positions, 1e-3f);
    std::vector<uint8_t> out(80, 0);
    const char header[] = "Spindle kept piece, millimetres";
    std::memcpy(out.data(), header, sizeof header - 1);
    PutU32(out, 0);  // triangle count, set below
    uint32_t count = 0;
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
        // Translated into the positive octant, as printers expect.
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) {
            const Vector3& q = s.positions[s.indices[i + k]];
            p[k] = {q.x - s.min.x, q.y - s.min.y, q.z - s.min.z};
        }
        const Vector3 e1{p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
        const Vector3 e2{p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
        Vector3 nrm{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        const float len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y + nrm.z * nrm.z);
        // The lathe closes its ends with rings shrunk onto the axis: those
        // triangles have no area and no place in a solid.
        if (!(len > 1e-9f)) continue;
        nrm = {nrm.x / len, nrm.y / len, nrm.z / len};
        Append(out, &nrm.x, 3);
        for (const auto& v : p) Append(out, &v.x, 3);
        out.push_back(0);
        out.push_back(0);
        ++count;
    }
    for (int i = 0; i < 4; ++i) out[80 + i] = static_cast<uint8_t>(count >> (8 * i));
    return out;
}

std::string PieceExport::DefaultFolder() { return engine::Paths::Join(engine::Paths::PersistentDataPath(), "exports"); }

PieceExport::Result PieceExport::ExportSlot(int slot, const std::string& dir) {
    Result r;
    const auto mesh =
        ModelImporter::GetMesh(ModelExporter::MeshRelativePath(slot), ModelExporter::MESH_SECTION_SEPARATOR);
    if (!mesh || mesh->VertexCount() == 0) {
        r.error = "no kept piece in slot " + std::to_string(slot);
        return r;
    }
    const auto paint =
        engine::ImageCodec::ReadPngFile(ModelExporter::FullPath(ModelExporter::TextureRelativePath(slot)));
    const auto glb = BuildGlb(*mesh, paint ? &*paint : nullptr);
    const auto stl = BuildStl(*mesh);
    const std::string base = engine::Paths::Join(dir, "piece_" + std::to_string(slot));
    r.glbPath = base + ".glb";
    r.stlPath = base + ".stl";
    const auto bytes = [](const std::vector<uint8_t>& v) {
        return std::string_view(reinterpret_cast<const char*>(v.data()), v.size());
    };
    if (!FileIO::WriteAtomically(r.glbPath, bytes(glb)) || !FileIO::WriteAtomically(r.stlPath, bytes(stl))) {
        r.error = "could not write to " + dir;
        return r;
    }
    r.ok = true;
    r.glbBytes = glb.size();
    r.stlBytes = stl.size();
    r.vertices = mesh->VertexCount();
    r.triangles = mesh->Triangles().size() / 3;
    r.stlTriangles = (stl.size() - 84) / 50;
    return r;
}

}  // namespace spindle
