#include <gtest/gtest.h>

#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ShopFixture.h"
#include "shop/HiltShopPanel.h"
#include "shop/ItemObjectChanger.h"
#include "shop/ItemHilt.h"
#include "shop/ItemShop.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopDialogs.h"
#include "shop/ShopPanel.h"
#include "shop/ShopScreens.h"
#include "shop/WorkshopDecor.h"
#include "shop/TableChanger.h"

namespace spindle {
namespace {

using T = ItemShopType;

class ShopPanelTest : public test::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        for (ItemShopType t : ALL_ITEM_SHOP_TYPES) Own(t, 0);
        decor = WorkshopDecor::Build(nullptr, {});
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Shop");
        parts = ShopScreens::Build(canvas->transform());
        counter = engine::UiFactory::CreateText(canvas->transform(), "Coins", "", 40, {200, 60});
        parts.shop->txtCoin = counter;
        parts.shop->coinManger =
            engine::UiFactory::CreateObject("Coins", canvas->transform())->AddComponent<CoinManger>();
        parts.shop->Show(false);
        Tick();
    }
    ItemShop* Card(int tab, int index) {
        auto* view = parts.shop->tabDatas[static_cast<size_t>(tab)].contentContainerObj.Get();
        auto* content = view->GetComponent<engine::ScrollRect>()->Content()->transform();
        return content->GetChild(static_cast<size_t>(index))->gameObject()->GetComponent<ItemShop>();
    }
    WorkshopDecor* decor = nullptr;
    ShopScreensParts parts;
    engine::Text* counter = nullptr;
};

TEST_F(ShopPanelTest, ExactBalanceBuysAfterConfirmationOneCoinShortDoesNot) {
    const int price = ShopCatalog::Default().Find(T::TABLE, 1)->price;
    PrefManager::SetCoin(price - 1);
    Card(0, 1)->OnClickSelect();
    Tick();
    EXPECT_TRUE(parts.notEnoughCoin->Showing());
    EXPECT_FALSE(parts.confirmation->Showing());
    EXPECT_EQ(PrefManager::Coin(), price - 1);
    parts.notEnoughCoin->Hide(false);

    PrefManager::SetCoin(price);
    Card(0, 1)->OnClickSelect();
    Tick();
    ASSERT_TRUE(parts.confirmation->Showing());
    EXPECT_FALSE(parts.notEnoughCoin->Showing());
    parts.confirmation->OnClickYesBtn();
    EXPECT_EQ(PrefManager::Coin(), 0);
    EXPECT_TRUE(Owned(T::TABLE, 1));
    EXPECT_EQ(Stored(T::TABLE), 0);  // chosen when the coins land
    Tick(150);
    EXPECT_EQ(Stored(T::TABLE), 1);
    EXPECT_EQ(decor->tableDecorController->CurrentIndex(), 1);
    EXPECT_EQ(counter->GetText(), "0");
    EXPECT_TRUE(Card(0, 1)->checkObj->ActiveSelf());
    ASSERT_EQ(Events("tarn_spend_virtual_currency").size(), 1u);
    EXPECT_EQ(Events("tarn_spend_virtual_currency")[0]["spend_position"], "table_2");
}

// The coins are still flying when the player turns to another tab: the bought
// table must still become the chosen one.
TEST_F(ShopPanelTest, PurchaseLandingAfterTheTabChangedIsStillChosen) {
    PrefManager::SetCoin(5000);
    Card(0, 4)->OnClickSelect();
    Tick();
    parts.confirmation->OnClickYesBtn();
    parts.shop->OnClickTab(3);
    Tick();
    EXPECT_FALSE(Card(0, 4)->gameObject()->ActiveInHierarchy());
    Tick(150);
    EXPECT_EQ(Stored(T::TABLE), 4);
    EXPECT_EQ(decor->tableDecorController->CurrentIndex(), 4);
    parts.shop->OnClickTab(0);
    Tick();
    EXPECT_TRUE(Card(0, 4)->checkObj->ActiveSelf());
    EXPECT_FALSE(Card(0, 0)->checkObj->ActiveSelf());
}

TEST_F(ShopPanelTest, LockedByCalendarOrRankDoesNothingOwnedItemIsChosen) {
    PrefManager::SetCoin(100000);
    parts.shop->OnClickTab(3);
    Tick();
    for (int toy : {8, 9, 12}) {
        EXPECT_TRUE(Card(3, toy)->lockBy3DaysImgObj->ActiveSelf() || Card(3, toy)->lockBy7DaysImgObj->ActiveSelf() ||
                    Card(3, toy)->lockByRankImgObj->ActiveSelf());
        Card(3, toy)->OnClickSelect();
    }
    Tick();
    EXPECT_FALSE(parts.confirmation->Showing());
    EXPECT_FALSE(parts.claim->Showing());
    EXPECT_EQ(PrefManager::Coin(), 100000);
    Own(T::TOY, 2);
    Card(3, 2)->OnClickSelect();
    EXPECT_EQ(Stored(T::TOY), 2);
    EXPECT_EQ(decor->toyChanger->CurrentIndex(), 2);
}

TEST_F(ShopPanelTest, HiltShopBuysTheFocusedSkinOnly) {
    PrefManager::SetCoin(HiltCatalog::Default().ForSkin(0)->coinPrice);
    parts.hiltShop->Show(false);
    Tick(3);
    EXPECT_EQ(ItemHilt::curSelectedHiltIndex, -1);
    EXPECT_TRUE(parts.hiltShop->cards[0]->usedImgObj->ActiveSelf());
    parts.hiltShop->cards[1]->OnClickBuyWithCoinBtn();  // not focused: nothing
    EXPECT_EQ(PrefManager::GetInt(PrefManager::KEY_CUR_SELECTED_HILT, -1), -1);
    parts.hiltShop->cards[1]->OnClickSelectBtn();
    EXPECT_TRUE(parts.hiltShop->cards[1]->buyWithCoinBtn->gameObject()->ActiveSelf());
    EXPECT_EQ(parts.hiltShop->chiselNameTxt->GetText(), "Walnut");
    parts.hiltShop->cards[1]->OnClickBuyWithCoinBtn();
    EXPECT_EQ(PrefManager::GetInt(PrefManager::KEY_CUR_SELECTED_HILT, -1), 0);
    EXPECT_EQ(PrefManager::Coin(), 0);
    EXPECT_TRUE(parts.hiltShop->cards[1]->usedImgObj->ActiveSelf());
    // Too dear: the notice, and nothing else changes.
    parts.hiltShop->cards[3]->OnClickSelectBtn();
    parts.hiltShop->cards[3]->OnClickBuyWithCoinBtn();
    EXPECT_TRUE(parts.notEnoughCoin->Showing());
    EXPECT_EQ(PrefManager::GetInt(PrefManager::KEY_CUR_SELECTED_HILT, -1), 0);
}

}  // namespace
}  // namespace spindle
