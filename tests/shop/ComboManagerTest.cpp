#include <stdexcept>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "shop/ComboManager.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopFixture.h"

namespace spindle {
namespace {

class ComboManagerTest : public test::ShopTest {};

TEST_F(ComboManagerTest, UsingTheSecondBundleSelectsItsFourItemsAndItsHilt) {
    const ComboData& combo = ComboManager::GetComboDataById(Utility::COMBO_2_ID);
    combo.UseCombo();
    EXPECT_EQ(ComboManager::UsingComboId(), Utility::COMBO_2_ID);
    EXPECT_EQ(PrefManager::GetInt(ShopKeys::CurSelectedItem(ItemShopType::CURTAIN), 0), 7);
    EXPECT_EQ(PrefManager::GetInt(ShopKeys::CurSelectedItem(ItemShopType::FLOWER), 0), 9);
    EXPECT_EQ(PrefManager::GetInt(ShopKeys::CurSelectedItem(ItemShopType::TABLE), 0), 7);
    EXPECT_EQ(PrefManager::GetInt(ShopKeys::CurSelectedItem(ItemShopType::TOY), 0), 15);
    EXPECT_EQ(PrefManager::GetInt(PrefManager::KEY_CUR_SELECTED_HILT, -1), 4);
    ComboManager::DoNotUseCombo();
    EXPECT_EQ(ComboManager::UsingComboId(), "");
}

TEST_F(ComboManagerTest, BundlesKnowTheirItemsAndRefuseAnUnknownId) {
    EXPECT_TRUE(ComboManager::IsItemInComboList(ItemShopType::TABLE, 5));
    EXPECT_TRUE(ComboManager::IsItemInComboList(ItemShopType::TOY, 9));
    EXPECT_FALSE(ComboManager::IsItemInComboList(ItemShopType::TABLE, 2));
    EXPECT_FALSE(ComboManager::IsItemInComboList(ItemShopType::CURTAIN, 5));
    EXPECT_EQ(ComboManager::Bundles().size(), 3u);
    EXPECT_NE(std::string(Utility::COMBO_1_ID), Utility::COMBO_2_ID);
    try {
        ComboManager::GetComboDataById("combo_x");
        ADD_FAILURE() << "an unknown id was accepted";
    } catch (const std::invalid_argument& e) { EXPECT_STREQ(e.what(), "Combo id: combo_x is not exist!"); }
    // Every bundle item is in the shop's catalogue.
    for (const ComboData& c : ComboManager::Bundles())
        for (const auto& item : c.ItemDataList)
            EXPECT_NE(ShopCatalog::Default().Find(item.Type, item.Index), nullptr) << c.ComboId << " " << item.Index;
}

}  // namespace
}  // namespace spindle
