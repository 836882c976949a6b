#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "data/HiltCatalog.h"
#include "engine/render/AssetDatabase.h"
#include "shop/ShopCatalog.h"

namespace spindle {
namespace {

using nlohmann::json;

// The shipped catalogue holds every item the calendar, the rank rewards and
// the bundles hand out, locked the way those hand them out.
TEST(ShopCatalogTest, ShippedCatalogueCoversEveryReferencedItem) {
    const ShopCatalog& c = ShopCatalog::Default();
    EXPECT_GE(c.Count(ItemShopType::TABLE), 11);
    EXPECT_EQ(c.Count(ItemShopType::CURTAIN), 15);
    EXPECT_GE(c.Count(ItemShopType::FLOWER), 16);
    EXPECT_GE(c.Count(ItemShopType::TOY), 17);
    struct Ref {
        ItemShopType type;
        int index;
        ItemShopBuyType lock;
    };
    const Ref refs[] = {
        {ItemShopType::TOY, 8, ItemShopBuyType::DAY_3},      {ItemShopType::TOY, 9, ItemShopBuyType::DAY_7},
        {ItemShopType::FLOWER, 15, ItemShopBuyType::RANK_1}, {ItemShopType::TOY, 12, ItemShopBuyType::RANK_2},
        {ItemShopType::FLOWER, 7, ItemShopBuyType::RANK_3},  {ItemShopType::CURTAIN, 5, ItemShopBuyType::RANK_4},
        {ItemShopType::TOY, 5, ItemShopBuyType::RANK_5},     {ItemShopType::TOY, 16, ItemShopBuyType::RANK_6},
        {ItemShopType::TOY, 13, ItemShopBuyType::RANK_7},    {ItemShopType::TOY, 15, ItemShopBuyType::RANK_8},
        {ItemShopType::TOY, 14, ItemShopBuyType::RANK_9},
    };
    for (const Ref& r : refs) {
        const ShopItemData* item = c.Find(r.type, r.index);
        ASSERT_NE(item, nullptr) << ItemShopTypeName(r.type) << " " << r.index;
        EXPECT_EQ(item->buyType, r.lock) << ItemShopTypeName(r.type) << " " << r.index;
    }
    // The bundles' items (tables 5, 7, 10; curtains 14, 7, 10; flowers 7, 9, 12; toys 12, 15, 9).
    for (auto [t, i] : {std::pair{ItemShopType::TABLE, 10},
                        {ItemShopType::CURTAIN, 14},
                        {ItemShopType::FLOWER, 12},
                        {ItemShopType::TOY, 15}})
        EXPECT_NE(c.Find(t, i), nullptr);
    // Every picture is there and no two items of a category share one.
    for (ItemShopType t : ALL_ITEM_SHOP_TYPES) {
        std::set<std::string> seen;
        for (const ShopItemData& item : c.Items(t)) {
            if (item.image.empty()) continue;
            EXPECT_TRUE(seen.insert(item.image).second) << item.image;
            EXPECT_NE(engine::AssetDatabase::LoadTexture(item.image), nullptr) << item.image;
        }
    }
}

json MinimalCatalogue() {
    json j;
    const int counts[] = {11, 15, 16, 17};
    for (ItemShopType t : ALL_ITEM_SHOP_TYPES) {
        json list = json::array();
        for (int i = 0; i < counts[static_cast<int>(t)]; ++i) {
            // Built with append: GCC 12 at -O3 warns (-Wrestrict) on "x" + std::to_string(i).
            std::string image("x");
            image.append(std::to_string(i));
            list.push_back({{"buy", "COIN"}, {"price", i == 0 ? 0 : 100}, {"name", "item"}, {"image", image}});
        }
        j[std::string(ItemShopTypeName(t))] = list;
    }
    return j;
}

TEST(ShopCatalogTest, BadFilesAreRefusedWithTheReason) {
    ASSERT_TRUE(ShopCatalog::FromJson(MinimalCatalogue()));
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"no toys", [](json& j) { j.erase("TOY"); }, "no \"TOY\" list"},
        {"14 curtains", [](json& j) { j["CURTAIN"].erase(14); }, "CURTAIN: 14 items"},
        {"16 curtains", [](json& j) { j["CURTAIN"].push_back(j["CURTAIN"][1]); }, "CURTAIN: 16 items"},
        {"10 tables", [](json& j) { j["TABLE"].erase(10); }, "TABLE: 10 items"},
        {"unknown lock", [](json& j) { j["TOY"][3]["buy"] = "RANK_11"; }, "TOY 3: unknown buy type"},
        {"free coin item", [](json& j) { j["FLOWER"][2]["price"] = 0; }, "FLOWER 2: a COIN item needs a price"},
        {"negative price", [](json& j) { j["FLOWER"][2]["price"] = -5; }, "FLOWER 2: price out of range"},
        {"paid default", [](json& j) { j["TABLE"][0]["price"] = 10; }, "TABLE 0: the default item must be"},
        {"no picture", [](json& j) { j["TABLE"][0]["image"] = ""; }, "TABLE 0: image missing"},
    };
    for (const Case& c : cases) {
        json j = MinimalCatalogue();
        c.spoil(j);
        std::string why;
        EXPECT_FALSE(ShopCatalog::FromJson(j, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(HiltCatalogTest, ShippedHiltsAndTheirChecks) {
    const HiltCatalog& h = HiltCatalog::Default();
    ASSERT_EQ(h.Count(), 7);
    EXPECT_EQ(h.ForSkin(-1)->type, ItemHiltType::NONE);
    EXPECT_EQ(h.ForSkin(6), nullptr);
    EXPECT_EQ(h.ForSkin(-2), nullptr);
    for (const HiltEntry& e : h.entries) EXPECT_NE(engine::AssetDatabase::LoadTexture(e.image), nullptr) << e.image;

    const auto json = engine::AssetDatabase::LoadJson("hilts");
    ASSERT_TRUE(json);
    struct Case {
        std::function<void(nlohmann::json&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {[](nlohmann::json& j) { j["hilts"].erase(6); }, "expected 7 hilts, found 6"},
        {[](nlohmann::json& j) { j["hilts"][2]["stars"] = 6; }, "hilt 2: stars out of range"},
        {[](nlohmann::json& j) { j["hilts"][1]["speed"] = 3.0; }, "hilt 1: speed out of range"},
        {[](nlohmann::json& j) { j["hilts"][1]["price"] = 0; }, "hilt 1: price out of range"},
        {[](nlohmann::json& j) { j["hilts"][3]["type"] = "NONE"; }, "hilt 3: only the first entry"},
        {[](nlohmann::json& j) { j["hilts"][0]["type"] = "GEMS"; }, "hilt 0: unknown type"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = *json;
        c.spoil(j);
        std::string why;
        EXPECT_FALSE(HiltCatalog::FromJson(j, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(ShopCatalogTest, BuyTypeNames) {
    EXPECT_EQ(ParseItemShopBuyType("RANK_10"), ItemShopBuyType::RANK_10);
    EXPECT_EQ(RankOfBuyType(ItemShopBuyType::RANK_4), 4);
    EXPECT_EQ(RankOfBuyType(ItemShopBuyType::DAY_7), 0);
    for (const char* bad : {"RANK_0", "RANK_01", "RANK_", "rank_1", "DAY_5", ""})
        EXPECT_FALSE(ParseItemShopBuyType(bad)) << bad;
    EXPECT_EQ(ShopKeys::IsBoughtItem(ItemShopType::TABLE, 3), "key_is_bought_item_TABLE_3");
    EXPECT_EQ(ShopKeys::CurSelectedItem(ItemShopType::CURTAIN), "key_cur_selected_item_CURTAIN");
    EXPECT_EQ(ShopKeys::IsOwnedHilt(-1), "key_is_owned_hilt_-1");
}

}  // namespace
}  // namespace spindle
