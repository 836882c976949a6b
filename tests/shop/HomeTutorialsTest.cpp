#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/DataManager.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "shop/HomeTutorials.h"
#include "ui/TutorialPanel.h"

namespace spindle {
namespace {

using T = ItemShopType;

class HomeTutorialsTest : public test::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        Utility::IS_SHOWING_SHOP_TUTORIAL = Utility::IS_SHOWING_HILT_TUTORIAL = false;
        Utility::IS_SHOWING_MISSION_TUTORIAL = false;
        tutorials = HomeTutorials::Build(engine::GameObject::Create("Tutorials"), nullptr, nullptr, nullptr);
        Tick(3);  // analytics ready
    }
    void TearDown() override {
        Utility::IS_SHOWING_SHOP_TUTORIAL = Utility::IS_SHOWING_HILT_TUTORIAL = false;
        Utility::IS_SHOWING_MISSION_TUTORIAL = false;
        ShopTest::TearDown();
    }
    // Which pointers are up: shop, hilt, mission.
    std::string Showing() const {
        std::string s;
        for (TutorialPanel* p : {tutorials->shopBtnTutorial.Get(), tutorials->hiltShopBtnTutorial.Get(),
                                 tutorials->missionBtnTutorial.Get()})
            s += p->handImgObj->ActiveSelf() ? "1" : "0";
        return s;
    }
    HomeTutorials* tutorials = nullptr;
};

// A new player: nothing before the first product; then shop, hilt shop and
// missions on later visits, each once the one before is completed; the
// advert gate opens with the last.
TEST_F(HomeTutorialsTest, OfferedInTurnAndTheGateOpensAfterTheLast) {
    tutorials->ShowTutorials();
    EXPECT_EQ(Showing(), "000");
    PrefManager::SetCurrentLevel(2);

    tutorials->ShowTutorials();
    EXPECT_EQ(Showing(), "100");
    EXPECT_TRUE(Utility::IS_SHOWING_SHOP_TUTORIAL);
    tutorials->ShowTutorials();  // still guiding in the shop: nothing more
    EXPECT_EQ(Showing(), "100");
    EXPECT_FALSE(DataManager::HasTutorialsDone());

    HomeTutorials::HidePointer(tutorials->shopBtnTutorial.Get());
    Utility::IS_SHOWING_SHOP_TUTORIAL = false;  // the purchase was confirmed
    Own(T::TABLE, 1);
    tutorials->ShowTutorials();
    EXPECT_EQ(Showing(), "010");
    EXPECT_FALSE(DataManager::HasTutorialsDone());

    HomeTutorials::HidePointer(tutorials->hiltShopBtnTutorial.Get());
    Utility::IS_SHOWING_HILT_TUTORIAL = false;
    tutorials->ShowTutorials();
    EXPECT_EQ(Showing(), "001");
    EXPECT_TRUE(DataManager::HasTutorialsDone());
    EXPECT_EQ(Events("tarn_tutorial_begin").size(), 3u);
}

// The first run owns the bundles' decorations and skins: the shop and hilt
// tutorials are marked done unseen and the mission one shows on that visit.
TEST_F(HomeTutorialsTest, OwnedItemsSkipStraightToMissions) {
    PrefManager::SetCurrentLevel(2);
    Own(T::FLOWER, 7);
    PrefManager::SetBool(ShopKeys::IsOwnedHilt(3), true);
    tutorials->ShowTutorials();
    EXPECT_EQ(Showing(), "001");
    EXPECT_TRUE(PrefManager::IsDoneShopTutorial());
    EXPECT_TRUE(PrefManager::IsDoneHiltTutorial());
    EXPECT_TRUE(DataManager::HasTutorialsDone());
    ASSERT_EQ(Events("tarn_tutorial_begin").size(), 1u);
    EXPECT_EQ(Events("tarn_tutorial_begin")[0]["tutorial_name"], "mission");
}

}  // namespace
}  // namespace spindle
