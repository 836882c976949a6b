#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/PrefManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "shop/ComboManager.h"
#include "shop/CurtainChanger.h"
#include "shop/HiltPurchase.h"
#include "shop/ItemCombo.h"
#include "shop/ItemObjectChanger.h"
#include "shop/ShopPurchase.h"
#include "shop/TableChanger.h"
#include "shop/WorkshopDecor.h"

namespace spindle {
namespace {

using T = ItemShopType;

class BundleTest : public test::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        for (const ComboData& c : ComboManager::Bundles()) c.OwnCombo();
        ShopPurchase::IsItemInComboList = [](T t, int i) { return ComboManager::IsItemInComboList(t, i); };
        ShopPurchase::DoNotUseCombo = [] { ComboManager::DoNotUseCombo(); };
        decor = WorkshopDecor::Build(nullptr, {});
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Bundles");
        ItemCombo::BuildTab(canvas->transform());
        Tick(2);
        for (size_t i = 0; i < 3; ++i)
            cards.push_back(canvas->transform()->GetChild(i)->gameObject()->GetComponent<ItemCombo>());
    }
    void TearDown() override {
        ShopPurchase::IsItemInComboList = nullptr;
        ShopPurchase::DoNotUseCombo = nullptr;
        ShopTest::TearDown();
    }
    WorkshopDecor* decor = nullptr;
    std::vector<ItemCombo*> cards;
};

TEST_F(BundleTest, UsingABundleSwitchesAllFiveUntilADecorationOfNoBundleIsChosen) {
    cards[1]->OnClickSelectBtn();
    cards[1]->OnClickUseBtn();
    EXPECT_EQ(ComboManager::UsingComboId(), cards[1]->comboId);
    EXPECT_EQ(Stored(T::CURTAIN), 7);
    EXPECT_EQ(Stored(T::FLOWER), 9);
    EXPECT_EQ(Stored(T::TABLE), 7);
    EXPECT_EQ(Stored(T::TOY), 15);
    EXPECT_EQ(HiltPurchase::CurrentHilt(), 4);
    EXPECT_EQ(decor->curtainController->CurrentSkin(), "China");
    EXPECT_EQ(decor->tableDecorController->CurrentIndex(), 7);
    EXPECT_EQ(decor->flowerChanger->CurrentIndex(), 9);
    EXPECT_TRUE(decor->toyChanger->effectNewItem->gameObject()->ActiveSelf());
    EXPECT_TRUE(cards[1]->checkImg->ActiveSelf());
    EXPECT_FALSE(cards[0]->checkImg->ActiveSelf());

    // Table 5 belongs to a bundle: the bundle stays in use.
    EXPECT_TRUE(ShopPurchase::Select(T::TABLE, 5));
    EXPECT_EQ(ComboManager::UsingComboId(), cards[1]->comboId);
    // Table 2 belongs to none: no bundle in use any more.
    Own(T::TABLE, 2);
    EXPECT_TRUE(ShopPurchase::Select(T::TABLE, 2));
    EXPECT_EQ(ComboManager::UsingComboId(), "");
}

}  // namespace
}  // namespace spindle
