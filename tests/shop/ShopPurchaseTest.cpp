#include <gtest/gtest.h>

#include "data/HiltCatalog.h"
#include "data/PrefManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "shop/CurtainChanger.h"
#include "shop/HiltPurchase.h"
#include "shop/ItemObjectChanger.h"
#include "shop/ShopCatalog.h"
#include "ShopFixture.h"
#include "shop/ShopPurchase.h"
#include "shop/TableChanger.h"
#include "shop/WorkshopDecor.h"

namespace spindle {
namespace {

using test::ShopTest;
using T = ItemShopType;

class ShopPurchaseTest : public ShopTest {
protected:
    const ShopItemData& Item(T type, int index) { return *ShopCatalog::Default().Find(type, index); }
};

TEST_F(ShopPurchaseTest, CoinPurchaseAtTheEdgeOfTheBalance) {
    const ShopItemData& table = Item(T::TABLE, 1);
    ASSERT_EQ(table.buyType, ItemShopBuyType::COIN);
    struct Case {
        int balance;
        PurchaseResult result;
        int after;
    };
    for (const Case c : {Case{table.price, PurchaseResult::Bought, 0},
                         Case{table.price - 1, PurchaseResult::NotEnoughCoins, table.price - 1},
                         Case{table.price + 7, PurchaseResult::Bought, 7}}) {
        PrefManager::SetBool(ShopKeys::IsBoughtItem(T::TABLE, 1), false);
        PrefManager::SetProductsBoughtInShopCount(0);
        PrefManager::SetCoin(c.balance);
        EXPECT_EQ(ShopPurchase::BuyWithCoins(table), c.result) << c.balance;
        EXPECT_EQ(PrefManager::Coin(), c.after);
        const bool bought = c.result == PurchaseResult::Bought;
        EXPECT_EQ(Owned(T::TABLE, 1), bought);
        EXPECT_EQ(PrefManager::ProductsBoughtInShopCount(), bought ? 1 : 0);
        // Choosing the bought item waits for the coin flight.
        EXPECT_EQ(Stored(T::TABLE), 0);
    }
    PrefManager::SetCoin(10000);
    EXPECT_EQ(ShopPurchase::BuyWithCoins(table), PurchaseResult::AlreadyOwned);
    EXPECT_EQ(PrefManager::Coin(), 10000);
}

TEST_F(ShopPurchaseTest, CalendarRankAndAdvertItemsAreNotForCoins) {
    PrefManager::SetCoin(100000);
    for (auto [type, index] : {std::pair{T::TOY, 8}, {T::TOY, 9}, {T::FLOWER, 15}, {T::CURTAIN, 5}, {T::TOY, 3}}) {
        EXPECT_EQ(ShopPurchase::BuyWithCoins(Item(type, index)), PurchaseResult::NotForCoins) << index;
        EXPECT_FALSE(Owned(type, index));
    }
    EXPECT_EQ(PrefManager::Coin(), 100000);
    // Only an advert item unlocks by an advert, and that counts as bought in the shop.
    EXPECT_FALSE(ShopPurchase::UnlockByReward(Item(T::TOY, 8)));
    EXPECT_TRUE(ShopPurchase::UnlockByReward(Item(T::TOY, 3)));
    EXPECT_TRUE(Owned(T::TOY, 3));
    EXPECT_EQ(PrefManager::ProductsBoughtInShopCount(), 1);
    EXPECT_FALSE(ShopPurchase::UnlockByReward(Item(T::TOY, 3)));
    EXPECT_EQ(PrefManager::ProductsBoughtInShopCount(), 1);
}

class WorkshopTest : public ShopPurchaseTest {
protected:
    void SetUp() override {
        ShopPurchaseTest::SetUp();
        BuildDecor();
    }
    void BuildDecor() {
        decor = WorkshopDecor::Build(nullptr, {});
        Tick();
    }
    WorkshopDecor* decor = nullptr;
};

// The choice is stored when it is made and the workshop shows it; a restart
// (store reopened, scene rebuilt) shows the same.
TEST_F(WorkshopTest, SelectionShowsAtOnceAndAfterARestart) {
    EXPECT_TRUE(ShopPurchase::Select(T::TABLE, 4));
    EXPECT_TRUE(ShopPurchase::Select(T::CURTAIN, 7));
    EXPECT_TRUE(ShopPurchase::Select(T::FLOWER, 3));
    EXPECT_TRUE(ShopPurchase::Select(T::TOY, 11));
    EXPECT_EQ(decor->tableDecorController->CurrentIndex(), 4);
    EXPECT_EQ(decor->curtainController->CurrentSkin(), "China");
    EXPECT_TRUE(decor->flowerChanger->itemObjs[3]->ActiveSelf());
    EXPECT_FALSE(decor->flowerChanger->itemObjs[4]->ActiveSelf());
    EXPECT_EQ(decor->toyChanger->CurrentIndex(), 11);

    engine::Destroy(decor->gameObject());
    Tick();
    ReopenPrefs();
    BuildDecor();
    decor->InitDecoration();
    EXPECT_EQ(decor->tableDecorController->CurrentIndex(), 4);
    EXPECT_EQ(decor->curtainController->CurrentSkin(), "China");
    EXPECT_EQ(decor->flowerChanger->CurrentIndex(), 3);
    EXPECT_EQ(decor->toyChanger->CurrentIndex(), 11);
    // Restored without the new-item burst.
    EXPECT_FALSE(decor->toyChanger->effectNewItem->gameObject()->ActiveSelf());
}

// The calendar (or a rank reward, or a bundle) stores another toy behind the
// shop's back; pressing the toy the shop chose last must choose it again.
TEST_F(WorkshopTest, ChoiceMadeElsewhereDoesNotSwallowTheNextPress) {
    EXPECT_TRUE(ShopPurchase::Select(T::TOY, 3));
    EXPECT_FALSE(ShopPurchase::Select(T::TOY, 3));  // already chosen: nothing
    // The day-3 gift, as the calendar gives it.
    PrefManager::SetBool(ShopKeys::IsBoughtItem(T::TOY, 8), true);
    PrefManager::SetInt(ShopKeys::CurSelectedItem(T::TOY), 8);
    decor->ChangeToyDecor(8, true);
    EXPECT_EQ(decor->toyChanger->CurrentIndex(), 8);

    int announced = -1;
    auto token = ShopPurchase::OnChangeItem.Add([&](T, int i) { announced = i; });
    EXPECT_TRUE(ShopPurchase::Select(T::TOY, 3));
    ShopPurchase::OnChangeItem.Remove(token);
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(Stored(T::TOY), 3);
    EXPECT_EQ(decor->toyChanger->CurrentIndex(), 3);
}

TEST_F(WorkshopTest, StoredIndicesOutOfRangeFallBack) {
    struct Case {
        int table, curtain, flower, toy;
        int shownTable, shownFlower, shownToy;
        const char* skin;
    };
    for (const Case c : {Case{99, 20, 99, 17, 0, 0, 0, "Spider"}, Case{-4, -1, -2, -9, 0, 0, 0, ""},
                         Case{10, 14, 15, 16, 10, 15, 16, "Spider"}, Case{2, 1, 1, 1, 2, 1, 1, "WhiteGreen"}}) {
        PrefManager::SetInt(ShopKeys::CurSelectedItem(T::TABLE), c.table);
        PrefManager::SetInt(ShopKeys::CurSelectedItem(T::CURTAIN), c.curtain);
        PrefManager::SetInt(ShopKeys::CurSelectedItem(T::FLOWER), c.flower);
        PrefManager::SetInt(ShopKeys::CurSelectedItem(T::TOY), c.toy);
        decor->InitDecoration();
        EXPECT_EQ(decor->tableDecorController->CurrentIndex(), c.shownTable) << c.table;
        EXPECT_EQ(decor->flowerChanger->CurrentIndex(), c.shownFlower) << c.flower;
        EXPECT_EQ(decor->flowerChanger->containerObj->ActiveSelf(), c.shownFlower != 0);
        EXPECT_EQ(decor->toyChanger->CurrentIndex(), c.shownToy) << c.toy;
        EXPECT_EQ(decor->curtainController->CurrentSkin(), c.skin) << c.curtain;
    }
}

TEST_F(ShopPurchaseTest, HiltBoughtWithTheExactBalanceIsInUseAtOnce) {
    const HiltEntry* e = HiltCatalog::Default().ForSkin(1);
    ASSERT_EQ(e->type, ItemHiltType::COIN);
    PrefManager::SetCoin(e->coinPrice - 1);
    EXPECT_EQ(HiltPurchase::BuyHiltByCoin(1), PurchaseResult::NotEnoughCoins);
    EXPECT_EQ(HiltPurchase::CurrentHilt(), -1);
    EXPECT_FALSE(HiltPurchase::UseHilt(1));
    PrefManager::SetCoin(e->coinPrice);
    EXPECT_EQ(HiltPurchase::BuyHiltByCoin(1), PurchaseResult::Bought);
    EXPECT_EQ(PrefManager::Coin(), 0);
    EXPECT_TRUE(HiltPurchase::IsUsedHilt(1));
    EXPECT_TRUE(PrefManager::GetBool("key_is_owned_hilt_1", false));
    // The plain hilt and the bundles' MONEY skins need no purchase.
    EXPECT_TRUE(HiltPurchase::UseHilt(-1));
    EXPECT_TRUE(HiltPurchase::UseHilt(5));
    EXPECT_EQ(HiltPurchase::BuyHiltByCoin(5), PurchaseResult::NotForCoins);
    EXPECT_TRUE(HiltPurchase::UseHilt(1));
    EXPECT_EQ(HiltPurchase::CurrentHilt(), 1);
}

}  // namespace
}  // namespace spindle
