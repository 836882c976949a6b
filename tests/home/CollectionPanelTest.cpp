#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/ModelExporter.h"
#include "data/PieceExport.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/CollectionPanel.h"
#include "home/ItemCollectionSell.h"
#include "lathe/SinCosTable.h"
#include "lathe/TurningMeshBuilder.h"
#include "play/PaintShaders.h"
#include "ui/SharedPanels.h"
#include "ui/ToastMessage.h"
#include "support/EngineFixture.h"

namespace spindle {
namespace {

class CollectionPanelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("spindle-collection-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetOverride(dir.string());
        engine::PreferenceStore::OpenDefault((dir / "prefs.db").string());
    }
    void TearDown() override {
        engine::PreferenceStore::CloseDefault();
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    CollectionPanel* Panel() { return engine::GameObject::Create("Collection")->AddComponent<CollectionPanel>(); }
    // A small turned piece kept in `slot`, its mesh written as the game writes it; its vertex count.
    static size_t SaveTurnedPiece(int slot) {
        std::vector<engine::Vector2> edge{{0, 0}};
        for (int i = 0; i <= 20; ++i) edge.emplace_back(i * 0.15f, 0.4f + 0.1f * std::sin(i * 0.5f));
        edge.emplace_back(3.0f, 0.0f);
        SinCosTable::Calculate(32);
        engine::Mesh mesh;
        std::vector<TurningMeshBuilder::EdgeVertexProp> rings;
        TurningMeshBuilder::Build(mesh, edge, 0.0f, 0.0f, 3.0f, 0.4f, 32, rings);
        EXPECT_TRUE(ModelExporter::SaveMesh(mesh, ModelExporter::MeshRelativePath(slot),
                                            ModelExporter::MESH_SECTION_SEPARATOR));
        return mesh.VertexCount();
    }
    std::filesystem::path dir;
};

TEST_F(CollectionPanelTest, TheLatestPieceOpensOnItsShelfAndAFirstOnAShelfIsSwipedTo) {
    struct Case {
        int latest, shelf;
        bool swipe;
    };
    for (const Case c : {Case{0, 0, false}, Case{4, 0, false}, Case{5, 1, true}, Case{7, 1, false}, Case{49, 9, false},
                         Case{45, 9, true}}) {
        PrefManager::SetCurKeptObjIndex(c.latest);
        Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL = true;  // opened by a Keep
        CollectionPanel* p = Panel();
        Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL = false;
        // A piece first on its shelf: the shelf before it shows first, the presentation swipes on.
        EXPECT_EQ(p->curShelfIndex, c.swipe ? c.shelf - 1 : c.shelf) << c.latest;
        EXPECT_EQ(p->isFullShelfWhenHavingNewItem, c.swipe) << c.latest;
    }
}

TEST_F(CollectionPanelTest, OnlyQuickLongSideSwipesChangeShelf) {
    CollectionPanel* p = Panel();
    using D = CollectionPanel::Direction;
    struct Case {
        engine::Vector3 down, up;
        float seconds;
        D expected;
    };
    for (const Case c :
         {Case{{0, 0, 0}, {2.0f, 0.2f, 0}, 0.4f, D::Right}, Case{{0, 0, 0}, {-2.0f, 0, 0}, 1.0f, D::Left},
          Case{{0, 0, 0}, {1.8f, 0, 0}, 0.2f, D::None},  // not longer than the threshold
          Case{{0, 0, 0}, {3.0f, 0, 0}, 1.1f, D::None},  // too slow
          Case{{0, 0, 0}, {0.5f, 2.5f, 0}, 0.3f, D::Up}, Case{{0, 0, 0}, {0, -2.5f, 0}, 0.3f, D::Down}})
        EXPECT_EQ(p->Classify(c.down, 10.0f, c.up, 10.0f + c.seconds), c.expected)
            << c.up.x << "," << c.up.y << " in " << c.seconds;
}

// A kept piece on the shelf: its export button writes both files into the
// exports folder and the toast says where; a folder that cannot be written
// is said so, and nothing claims to be saved.
TEST_F(CollectionPanelTest, TheExportButtonWritesThePieceAndSaysWhereOrWhyNot) {
    const size_t vertices = SaveTurnedPiece(2);
    PrefManager::SetCurKeptObjIndex(2);

    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas");
    ToastMessage* toast = SharedPanels::BuildToast(canvas->transform());
    engine::GameObject* world = engine::GameObject::Create("World");
    CollectionPanel* panel = CollectionPanel::Build(world->transform(), canvas->transform(), nullptr, nullptr);
    panel->EnableCollection(true);
    for (int i = 0; i < 30 && !panel->IsPieceShown(2); ++i) Tick();
    ASSERT_TRUE(panel->IsPieceShown(2));
    ItemCollectionSell* place = panel->SellAt(2);
    ASSERT_TRUE(place && place->exportBtn);
    EXPECT_FALSE(place->exportBtn->gameObject()->ActiveSelf()) << "hidden until the piece is tapped";
    place->showBtn->onClick.Invoke();
    ASSERT_TRUE(place->exportBtn->gameObject()->ActiveSelf());

    auto exportNow = [&] {
        place->lastExport.reset();
        place->exportBtn->onClick.Invoke();
        for (int i = 0; i < 10 && !place->lastExport; ++i) Tick();
    };
    exportNow();
    ASSERT_TRUE(place->lastExport);
    ASSERT_TRUE(place->lastExport->ok) << place->lastExport->error;
    const std::filesystem::path folder = PieceExport::DefaultFolder();
    EXPECT_EQ(folder, dir / "exports");
    for (const char* name : {"piece_2.glb", "piece_2.stl"}) EXPECT_GT(std::filesystem::file_size(folder / name), 84u);
    EXPECT_EQ(place->lastExport->vertices, vertices);
    const std::string said = toast->txtMessage->GetText();
    EXPECT_NE(said.find("piece_2.glb"), std::string::npos) << said;
    EXPECT_NE(said.find(folder.string()), std::string::npos) << said;

    // The exports folder is a file now: nothing can be written there.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way";
    exportNow();
    ASSERT_TRUE(place->lastExport);
    EXPECT_FALSE(place->lastExport->ok);
    const std::string failed = toast->txtMessage->GetText();
    EXPECT_EQ(failed.find("Saved"), std::string::npos) << failed;
    EXPECT_NE(failed.find("Could not export"), std::string::npos) << failed;
}

// On a screen half the art's size, a kept piece's paint is held at half the
// file's texels each way, premultiplied as drawn.
TEST_F(CollectionPanelTest, AShelfPieceHoldsItsPaintAtTheTexelsTheScreenDraws) {
    eng.reset();
    eng = std::make_unique<engine::Engine>(std::make_unique<engine::NullPlatform>(540, 960));
    Tick();
    SaveTurnedPiece(1);
    engine::ImageData paint{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
    for (size_t i = 0; i < paint.rgba.size(); i += 4) {
        paint.rgba[i] = 200;
        paint.rgba[i + 3] = 128;
    }
    ASSERT_TRUE(
        engine::ImageCodec::WritePngFile(ModelExporter::FullPath(ModelExporter::TextureRelativePath(1)), paint));
    PrefManager::SetCurKeptObjIndex(1);
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas");
    engine::GameObject* world = engine::GameObject::Create("World");
    CollectionPanel* panel = CollectionPanel::Build(world->transform(), canvas->transform(), nullptr, nullptr);
    panel->EnableCollection(true);
    for (int i = 0; i < 30 && !panel->IsPieceShown(1); ++i) Tick();
    ASSERT_TRUE(panel->IsPieceShown(1));
    auto tex = panel->itemList[1]->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetTexture("_PaintTex");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 32);
    EXPECT_EQ(tex->Height(), 32);
    PaintShaders::PremultiplyPaint(paint);
    const engine::Color expected = engine::Color::Bytes(paint.rgba[0], paint.rgba[1], paint.rgba[2], paint.rgba[3]);
    const engine::Color got = std::dynamic_pointer_cast<engine::Texture2D>(tex)->GetPixel(16, 16);
    EXPECT_NEAR(got.r, expected.r, 1 / 255.0f);
    EXPECT_NEAR(got.a, expected.a, 1 / 255.0f);
}

}  // namespace
}  // namespace spindle
