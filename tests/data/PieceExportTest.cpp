#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "DataTestFixture.h"
#include "data/FileIO.h"
#include "data/ModelExporter.h"
#include "data/PieceExport.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Mesh.h"
#include "lathe/SinCosTable.h"
#include "lathe/TurningMeshBuilder.h"

namespace spindle {
namespace {

using engine::Vector2;
namespace fs = std::filesystem;

uint32_t U32(const std::string& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// A turned goblet closed on the axis at both ends, as the lathe keeps it.
std::unique_ptr<engine::Mesh> TurnedPiece() {
    std::vector<Vector2> edge{{0.0f, 0.0f}};
    for (int i = 0; i <= 30; ++i) {
        const float x = i * 0.1f;
        edge.emplace_back(x, 0.5f - 0.3f * std::exp(-(x - 1.5f) * (x - 1.5f) * 3.0f));
    }
    edge.emplace_back(3.0f, 0.0f);
    SinCosTable::Calculate(48);
    auto piece = std::make_unique<engine::Mesh>();
    std::vector<TurningMeshBuilder::EdgeVertexProp> rings;
    TurningMeshBuilder::Build(*piece, edge, 0.0f, 0.0f, 3.0f, 0.5f, 48, rings);
    return piece;
}

class PieceExportTest : public test::DataTest {
protected:
    void Keep(int slot, const engine::Mesh& mesh, bool painted) {
        ASSERT_TRUE(ModelExporter::SaveMesh(mesh, ModelExporter::MeshRelativePath(slot),
                                            ModelExporter::MESH_SECTION_SEPARATOR));
        if (!painted) return;
        engine::ImageData paint{64, 64, std::vector<uint8_t>(64 * 64 * 4, 0)};
        for (int x = 0; x < 64; ++x) std::memcpy(paint.At(x, 10), "\xff\x20\x20\xff", 4);  // a red band
        ASSERT_TRUE(
            engine::ImageCodec::WritePngFile(ModelExporter::FullPath(ModelExporter::TextureRelativePath(slot)), paint));
    }
};

TEST_F(PieceExportTest, GlbHoldsTheKeptMeshAndItsPaint) {
    const auto owned = TurnedPiece();
    const engine::Mesh& piece = *owned;
    Keep(3, piece, true);
    const auto r = PieceExport::ExportSlot(3, (dir / "out").string());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.vertices, piece.VertexCount());
    EXPECT_EQ(r.triangles, piece.Triangles().size() / 3);

    const std::string glb = *FileIO::ReadAll(r.glbPath, 64u << 20);
    ASSERT_GT(glb.size(), 28u);
    EXPECT_EQ(glb.substr(0, 4), "glTF");
    EXPECT_EQ(U32(glb, 4), 2u);
    EXPECT_EQ(U32(glb, 8), glb.size());
    const uint32_t jsonLen = U32(glb, 12);
    EXPECT_EQ(U32(glb, 16), 0x4E4F534Au);
    EXPECT_EQ(jsonLen % 4, 0u);
    const auto doc = nlohmann::json::parse(glb.substr(20, jsonLen));
    const size_t binAt = 20 + jsonLen + 8;
    EXPECT_EQ(U32(glb, binAt - 8), doc["buffers"][0]["byteLength"].get<uint32_t>());

    const auto& prim = doc["meshes"][0]["primitives"][0];
    const auto& acc = doc["accessors"];
    for (const char* attr : {"POSITION", "NORMAL", "TEXCOORD_0", "TEXCOORD_1"})
        EXPECT_EQ(acc[prim["attributes"][attr].get<int>()]["count"], piece.VertexCount()) << attr;
    EXPECT_EQ(acc[prim["indices"].get<int>()]["count"], piece.Triangles().size());
    // 100 mm along the axis, in metres.
    const auto& pos = acc[prim["attributes"]["POSITION"].get<int>()];
    EXPECT_NEAR(pos["max"][0].get<float>() - pos["min"][0].get<float>(), 0.1f, 1e-6f);

    // The embedded image is a PNG of the paint over the wood.
    const auto& view = doc["bufferViews"][doc["images"][0]["bufferView"].get<int>()];
    const std::string png = glb.substr(binAt + view["byteOffset"].get<size_t>(), view["byteLength"].get<size_t>());
    const auto img = engine::ImageCodec::DecodePng(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 64);
    EXPECT_EQ(img->At(5, 10)[0], 255);  // the red band
    EXPECT_EQ(img->At(5, 30)[3], 255);  // opaque wood elsewhere
    EXPECT_GT(img->At(5, 30)[0], img->At(5, 30)[2]);
}

TEST_F(PieceExportTest, StlIsAClosedOutwardSolidInMillimetres) {
    const auto owned = TurnedPiece();
    const engine::Mesh& piece = *owned;
    Keep(0, piece, false);  // unpainted: still exports
    const auto r = PieceExport::ExportSlot(0, (dir / "out").string());
    ASSERT_TRUE(r.ok) << r.error;
    const std::string stl = *FileIO::ReadAll(r.stlPath, 64u << 20);
    const uint32_t n = U32(stl, 80);
    ASSERT_EQ(stl.size(), 84u + 50u * n);
    EXPECT_NE(stl.substr(0, 5), "solid");  // binary files must not look like ASCII ones
    EXPECT_GT(n, 0u);
    EXPECT_LE(n, piece.Triangles().size() / 3);

    using P = std::tuple<float, float, float>;
    std::map<std::pair<P, P>, int> directed;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
    double volume = 0;
    for (uint32_t t = 0; t < n; ++t) {
        float f[12];
        std::memcpy(f, stl.data() + 84 + 50 * t, sizeof f);
        const P v[3] = {{f[3], f[4], f[5]}, {f[6], f[7], f[8]}, {f[9], f[10], f[11]}};
        for (int k = 0; k < 3; ++k) {
            ++directed[{v[k], v[(k + 1) % 3]}];
            minX = std::min(minX, f[3 + 3 * k]), maxX = std::max(maxX, f[3 + 3 * k]);
            minY = std::min(minY, f[4 + 3 * k]);
        }
        volume += (f[3] * (f[7] * f[11] - f[8] * f[10]) - f[4] * (f[6] * f[11] - f[8] * f[9]) +
                   f[5] * (f[6] * f[10] - f[7] * f[9])) /
                  6.0;
    }
    // Closed and consistently wound: every edge is used once in each direction.
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1);
        const auto back = directed.find({edge.second, edge.first});
        ASSERT_NE(back, directed.end());
        EXPECT_EQ(back->second, 1);
    }
    EXPECT_GT(volume, 0.0);  // normals point out
    EXPECT_NEAR(maxX - minX, 100.0f, 1e-3f);
    EXPECT_GE(minY, 0.0f);
}

TEST_F(PieceExportTest, EmptySlotWritesNothing) {
    const auto r = PieceExport::ExportSlot(7, (dir / "out").string());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(fs::exists(dir / "out" / "piece_7.glb"));
}

}  // namespace
}  // namespace spindle
