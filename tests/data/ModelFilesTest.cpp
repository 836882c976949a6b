#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

#include <unistd.h>

#include "DataTestFixture.h"
#include "data/FileIO.h"
#include "data/ModelExporter.h"
#include "data/ModelImporter.h"
#include "data/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/SinCosTable.h"
#include "lathe/TurningMeshBuilder.h"

namespace spindle {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace fs = std::filesystem;

// Vectors inside a section are divided by a bare bar, so it is the leading m that marks the end of
// a section.
constexpr const char* SEP = "m|";

// A small piece with numbers that need care: thirds, exponents, negatives.
std::unique_ptr<engine::Mesh> SampleMesh() {
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->SetVertices(
        {{0.0f, 1.0f / 3.0f, -2.5f}, {1.25e-7f, -1234567.8f, 0.5f}, {3.0f, 4.0f, 5.0f}, {-0.0f, 9e9f, 1}});
    mesh->SetUV(0, {{0.0f, 1.0f}, {0.333333f, 0.75f}, {1.0f, 0.0f}, {0.5f, 0.5f}});
    // Both UV sets are filled so that each of the five sections has something to lose in a round
    // trip.
    mesh->SetUV(1, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}});
    mesh->SetNormals({{0, 0, -1}, {0.7071068f, 0.7071068f, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    return mesh;
}

// Equal to 7 significant digits.
void ExpectNear7(float written, float read) {
    // Rounding to seven digits shifts a value by at most 5e-7 of its size. For example, -1234567.8
    // is written as -1234568, off by about 0.25 where about 0.62 is allowed. The added 1e-38
    // leaves a little room at and near zero.
    EXPECT_LE(std::fabs(written - read), std::fabs(written) * 5e-7f + 1e-38f) << written << " read as " << read;
}

// N is the number of components compared in each vector. The sizes are asserted first because the
// loop indexes b by the length of a.
template <typename Vec, int N>
void ExpectSameVectors(const std::vector<Vec>& a, const std::vector<Vec>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < N; ++k) ExpectNear7(a[i][k], b[i][k]);
}

void ExpectSameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    ExpectSameVectors<Vector3, 3>(a.Vertices(), b.Vertices());
    ExpectSameVectors<Vector2, 2>(a.UV(0), b.UV(0));
    ExpectSameVectors<Vector2, 2>(a.UV(1), b.UV(1));
    ExpectSameVectors<Vector3, 3>(a.Normals(), b.Normals());
    // Indices are whole numbers, so they must match exactly.
    EXPECT_EQ(a.Triangles(), b.Triangles());
}

// Counts matches that do not overlap. The search moves on by the length of what, which therefore
// must not be empty.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

using ModelFilesTest = test::DataTest;

TEST_F(ModelFilesTest, MeshRoundTripsThroughItsSlot) {
    const auto mesh = SampleMesh();
    ASSERT_TRUE(ModelExporter::SaveMesh(*mesh, ModelExporter::MeshRelativePath(4), SEP));
    EXPECT_TRUE(fs::is_regular_file(dir / "model/4/mesh_item.mesh"));
    const auto read = ModelImporter::GetMesh("/model/4/mesh_item.mesh", SEP);
    ASSERT_TRUE(read);
    ExpectSameMesh(*mesh, *read);

    // Replacing leaves only the new file behind, no temporary ones.
    auto smaller = std::make_unique<engine::Mesh>();
    smaller->SetVertices({{1, 2, 3}});
    ASSERT_TRUE(ModelExporter::SaveMesh(*smaller, ModelExporter::MeshRelativePath(4), SEP));
    // Counts the folder's entries, so a temporary file left behind would make this 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "model/4"), fs::directory_iterator()), 1);
    // The new mesh is much shorter than the old one, so leftover text from the first save would
    // show up here.
    EXPECT_EQ(ModelImporter::GetMesh(ModelExporter::MeshRelativePath(4), SEP)->VertexCount(), 1u);
}

TEST_F(ModelFilesTest, TurnedPieceRoundTrips) {
    // A turned blank with a groove, swept as the lathe does it.
    std::vector<Vector2> edge;
    for (int i = 0; i <= 40; ++i) {
        const float x = i * 0.1f;
        // The radius is 0.6 at both ends and narrows to 0.35 at x = 2, the middle of the groove.
        edge.emplace_back(x, 0.6f - 0.25f * std::exp(-(x - 2.0f) * (x - 2.0f) * 4.0f));
    }
    // The sine table is computed first, for the same 48 segments that Build is given.
    SinCosTable::Calculate(48);
    engine::Mesh piece;
    std::vector<TurningMeshBuilder::EdgeVertexProp> rings;
    TurningMeshBuilder::Build(piece, edge, 0.0f, 0.0f, 4.0f, 0.6f, 48, rings);
    // Guards against a trivial pass: 41 edge points around 48 segments should give well over a
    // thousand vertices.
    ASSERT_GT(piece.VertexCount(), 1000u);
    ASSERT_EQ(piece.UV(1).size(), piece.VertexCount());

    ASSERT_TRUE(ModelExporter::SaveMesh(piece, ModelExporter::MeshRelativePath(12), SEP));
    const auto read = ModelImporter::GetMesh(ModelExporter::MeshRelativePath(12), SEP);
    ASSERT_TRUE(read);
    ExpectSameMesh(piece, *read);
    const std::string text = *ModelImporter::ReadStringFromFile(ModelExporter::FullPath("/model/12/mesh_item.mesh"));
    // Only the text before the first separator, since the later sections and the separators
    // contain bars as well.
    const std::string vertexSection = text.substr(0, text.find(SEP));
    // Bars stand between vertices and not after the last one, hence one fewer than the vertices.
    EXPECT_EQ(Count(vertexSection, "|"), piece.VertexCount() - 1);
    EXPECT_EQ(vertexSection.back(), ' ');
}

TEST_F(ModelFilesTest, SavesTheMeshOfAnObject) {
    auto* bare = engine::GameObject::Create("workpiece");
    // The object has no mesh filter yet, so there is nothing to save. The slot folder must not
    // appear either, because a free slot is recognised by its missing folder.
    EXPECT_FALSE(ModelExporter::SaveMesh(*bare, ModelExporter::MeshRelativePath(0), SEP));
    EXPECT_FALSE(fs::exists(ModelExporter::SlotFolderPath(0))) << "a failed keep takes no slot";
    std::shared_ptr<engine::Mesh> mesh = SampleMesh();
    bare->AddComponent<engine::MeshFilter>(mesh);
    ASSERT_TRUE(ModelExporter::SaveMesh(*bare, ModelExporter::MeshRelativePath(0), SEP));
    EXPECT_EQ(ModelImporter::GetMesh(ModelExporter::MeshRelativePath(0), SEP)->Triangles(), mesh->Triangles());
    // The data fixture has no engine to clean up after it, so the test removes its own object.
    engine::World::Clear();
}

TEST_F(ModelFilesTest, SectionLayout) {
    const auto mesh = SampleMesh();
    const std::string vertices = ModelExporter::Vector3ArrToString(mesh->Vertices(), "|");
    EXPECT_EQ(Count(vertices, "|"), mesh->VertexCount() - 1);
    EXPECT_EQ(vertices.back(), ' ');
    // Each number is followed by a space, the last of a vector too, and the bar comes straight
    // after it. A third is cut to seven digits.
    EXPECT_EQ(vertices.substr(0, 27), "0 0.3333333 -2.5 |1.25e-07 ");
    // Indices are only separated by spaces, with none at the end, unlike vectors.
    EXPECT_EQ(ModelExporter::IntArrToString({0, 1, 2, 12}), "0 1 2 12");

    const std::string text = ModelExporter::MeshToString(*mesh, SEP);
    // Five sections need four separators; the triangles come last and have none after them.
    EXPECT_EQ(Count(text, SEP), 4u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find(" m|"), std::string::npos) << "the last vector keeps its space before the separator";

    // An empty mesh writes and reads as empty sections.
    const engine::Mesh empty;
    EXPECT_EQ(ModelExporter::MeshToString(empty, SEP), "m|m|m|m|");
    const auto readEmpty = ModelImporter::MeshFromString("m|m|m|m|", SEP);
    ASSERT_TRUE(readEmpty);
    EXPECT_EQ(readEmpty->VertexCount(), 0u);
}

// Decimal commas, as several device languages use.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits, so a stream would print 1234567 as 1.234.567 and both kinds of
    // locale damage would show in the text.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(ModelFilesTest, NumbersUseADotWhateverTheLocale) {
    const auto mesh = SampleMesh();
    const std::string before = ModelExporter::MeshToString(*mesh, SEP);
    ASSERT_TRUE(ModelExporter::SaveMesh(*mesh, ModelExporter::MeshRelativePath(0), SEP));

    // The locale takes ownership of the facet, so the new needs no delete. This locale has no
    // name, so setting it leaves the C library's locale alone, which is why that one is changed
    // separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // A real comma locale as well, when the machine has one.
    bool haveSystemComma = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            haveSystemComma = true;
            break;
        }
    std::ostringstream probe;
    probe << 0.5;
    // Proves that streams really use the comma now; without it the test could pass with the locale
    // never changed.
    EXPECT_EQ(probe.str(), "0,5") << "the comma locale is in force";

    const std::string under = ModelExporter::MeshToString(*mesh, SEP);
    const auto readUnder = ModelImporter::GetMesh(ModelExporter::MeshRelativePath(0), SEP);
    ASSERT_TRUE(ModelExporter::SaveMesh(*mesh, ModelExporter::MeshRelativePath(1), SEP));

    // Both locales are put back before the results are compared, so the checks and later tests run
    // under the usual one.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(under, before);
    EXPECT_EQ(under.find(','), std::string::npos);
    ASSERT_TRUE(readUnder) << "a file written before the locale changed still reads";
    ExpectSameMesh(*mesh, *readUnder);
    const auto readBack = ModelImporter::GetMesh(ModelExporter::MeshRelativePath(1), SEP);
    ASSERT_TRUE(readBack);
    ExpectSameMesh(*mesh, *readBack);
    if (!haveSystemComma) GTEST_LOG_(INFO) << "no system comma-decimal locale; checked with a stream facet only";
}

TEST_F(ModelFilesTest, MissingOrDeletedSlotReadsAsNoMesh) {
    EXPECT_FALSE(ModelImporter::GetMesh(ModelExporter::MeshRelativePath(9), SEP));
    ASSERT_TRUE(ModelExporter::SaveMesh(*SampleMesh(), ModelExporter::MeshRelativePath(9), SEP));
    // Selling removes the whole slot folder, and reading the slot afterwards must give no mesh and
    // no error.
    fs::remove_all(ModelExporter::SlotFolderPath(9));  // sold
    EXPECT_FALSE(ModelImporter::GetMesh(ModelExporter::MeshRelativePath(9), SEP));
    // A folder where the file should be is not a mesh either.
    fs::create_directories(dir / "model/8/mesh_item.mesh");
    EXPECT_FALSE(ModelImporter::GetMesh(ModelExporter::MeshRelativePath(8), SEP));
}

TEST_F(ModelFilesTest, BrokenOrForeignTextReadsAsNoMesh) {
    // For comparison, a lone vertex at the origin is written as 0 0 0 m|m|m|m|, with a space after
    // each number and the other four sections empty. Many of the cases change one detail of that.
    const char* cases[] = {
        "",
        "hello",
        "\x89PNG\r\n\x1a\n",
        "0 0 0 m|m|m|",                   // four sections
        "0 0 0 m|m|m|m|m|",               // six
        "0 0 m|m|m|m|",                   // a vertex with two numbers
        "0 0 0 |m|m|m|m|",                // an empty element
        "0,5 0 0 m|m|m|m|",               // decimal comma
        "0  0 0 m|m|m|m|",                // a double space inside an element
        "0 0 0 m|0 0 |1 1 m|m|m|",        // two uvs for one vertex
        "0 0 0 m|m|m|0 0 1 |0 1 0 m|",    // two normals for one vertex
        "0 0 0 m|m|m|m|0 0",              // incomplete triangle
        "0 0 0 m|m|m|m|0 0 1",            // index of a missing vertex
        "0 0 0 m|m|m|m|0 0 -1",           // negative index
        "0 0 0 m|m|m|m|0 0 99999999999",  // index overflow
        "0 0 0 m|m|m|m|0 0 0 ",           // trailing index separator
        "1e99 0 0 m|m|m|m|",              // out of float range
        "0 0 0 m|m|m|m|0 x 0",
    };
    for (const char* text : cases) EXPECT_FALSE(ModelImporter::MeshFromString(text, SEP)) << "'" << text << "'";

    // Every cut of a real file reads as a mesh or as nothing, never worse.
    const std::string whole = ModelExporter::MeshToString(*SampleMesh(), SEP);
    int meshes = 0;
    // The sample's triangles are 0 1 2 2 3 0. A cut right after the fourth separator leaves no
    // triangles and a cut after 0 1 2 leaves one whole triangle, so both can still form a mesh;
    // earlier cuts lack a section.
    for (size_t len = 0; len < whole.size(); ++len)
        if (const auto m = ModelImporter::MeshFromString(std::string_view(whole).substr(0, len), SEP)) {
            ++meshes;
            // Whatever does parse may only point at vertices it has, or its user would read past
            // the vertex array.
            for (int i : m->Triangles()) EXPECT_LT(static_cast<size_t>(i), m->VertexCount());
        }
    EXPECT_LT(meshes, 6) << "only cuts inside the last index can still parse";

    // Written to disk, a cut file is an empty slot too.
    ASSERT_TRUE(FileIO::WriteAtomically(ModelExporter::FullPath(ModelExporter::MeshRelativePath(2)),
                                        whole.substr(0, whole.size() / 2)));
    // Half the text ends well before the fourth separator, so sections are missing.
    EXPECT_FALSE(ModelImporter::GetMesh(ModelExporter::MeshRelativePath(2), SEP));
}

TEST_F(ModelFilesTest, FailedWriteLeavesTheOldFile) {
    const std::string path = ModelExporter::FullPath(ModelExporter::MeshRelativePath(3));
    ASSERT_TRUE(ModelExporter::WriteStringToFile("old", path));
    // A read-only slot folder makes the write fail; the old file must stay whole.
    fs::permissions(dir / "model/3", fs::perms::owner_read | fs::perms::owner_exec);
    const bool wrote = ModelExporter::WriteStringToFile("new", path);
    // Write permission returns before any check, so the fixture can delete the folder whatever the
    // outcome.
    fs::permissions(dir / "model/3", fs::perms::owner_all);
    // Root is not held back by permission bits and may succeed here, so the failure is only
    // demanded of other users.
    if (::geteuid() != 0) { EXPECT_FALSE(wrote); }
    if (!wrote) { EXPECT_EQ(*ModelImporter::ReadStringFromFile(path), "old"); }
    // A file where a folder should be.
    std::ofstream(dir / "model/blocker") << "x";
    // A path that runs through a regular file cannot be created by anyone, so this failure holds
    // for root as well.
    EXPECT_FALSE(ModelExporter::WriteStringToFile("x", (dir / "model/blocker/mesh_item.mesh").string()));
}

TEST_F(ModelFilesTest, FirstFreeSlotIsTheLowestPlaceWithoutAPiece) {
    const auto keep = [](int slot) {
        ASSERT_TRUE(ModelExporter::WriteStringToFile("1 2 3 m|m|m|m|",
                                                     ModelExporter::FullPath(ModelExporter::MeshRelativePath(slot))));
    };
    EXPECT_EQ(ModelExporter::FindFreeSlot(), 0);
    for (int slot : {0, 1, 2, 3, 6, 7}) keep(slot);
    EXPECT_EQ(ModelExporter::FindFreeSlot(), 4);
    // An empty folder holds no piece.
    fs::create_directories(ModelExporter::SlotFolderPath(4));
    EXPECT_EQ(ModelExporter::FindFreeSlot(), 4);
    for (int slot = 0; slot < 50; ++slot) keep(slot);
    EXPECT_EQ(ModelExporter::FindFreeSlot(), -1);
}

TEST(NumberTextTest, FormatsAndParsesInvariantly) {
    struct Case {
        float value;
        const char* text;
    };
    // At most seven significant digits, with trailing zeros dropped: 12345678 is rounded to
    // 1.234568e+07. Exponents have at least two digits, as in 1e-07.
    const Case cases[] = {
        {300.0f, "300"}, {0.5f, "0.5"}, {-1.0f, "-1"}, {1e-7f, "1e-07"}, {12345678.0f, "1.234568e+07"}, {0.0f, "0"}};
    for (const Case& c : cases) EXPECT_EQ(NumberText::FormatFloat(c.value), c.text);
    EXPECT_EQ(NumberText::ParseFloat("1E-07"), 1e-7f);
    // The smallest positive float. Some C library parsers report a range error for subnormals,
    // which must not turn a written number into an unreadable one.
    const float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(NumberText::ParseFloat(NumberText::FormatFloat(tiny)), tiny) << "subnormals read back";
    // The whole text has to be a number; stopping at the comma would quietly read this as 1.
    EXPECT_EQ(NumberText::ParseFloat("1,5"), std::nullopt);
    // Leading spaces are refused, whereas strtof would skip them. That strictness is what exposes
    // a double space inside a vector.
    EXPECT_EQ(NumberText::ParseFloat(" 1"), std::nullopt);
    EXPECT_EQ(NumberText::ParseInt("-12"), -12);
    // One more than the largest 32-bit int gives no value and is neither wrapped nor clamped.
    EXPECT_EQ(NumberText::ParseInt("2147483648"), std::nullopt);
}

}  // namespace
}  // namespace spindle
