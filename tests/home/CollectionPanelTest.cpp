#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferenceStore.h"
#include "home/CollectionPanel.h"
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

}  // namespace
}  // namespace spindle
