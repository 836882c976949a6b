#include "shop/ShopCatalog.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/render/AssetDatabase.h"

namespace spindle {

namespace {

constexpr int MAX_ITEMS = 64;
constexpr int MAX_PRICE = 1000000;

std::string ReadItem(const nlohmann::json& j, ShopItemData& item) {
    if (!j.is_object()) return "not an object";
    const auto buy = ParseItemShopBuyType(j.value("buy", std::string()));
    if (!buy) return "unknown buy type";
    item.buyType = *buy;
    item.price = j.value("price", -1);
    item.name = j.value("name", std::string());
    item.image = j.value("image", std::string());
    if (item.price < 0 || item.price > MAX_PRICE) return "price out of range";
    const bool isDefault = item.itemIndex == 0;
    if (isDefault && (item.buyType != ItemShopBuyType::COIN || item.price != 0))
        return "the default item must be a free COIN item";
    if (!isDefault && item.buyType == ItemShopBuyType::COIN && item.price == 0) return "a COIN item needs a price";
    if (item.name.empty() || item.name.size() > 40) return "name missing or too long";
    // Only the "none" defaults of curtains, flower pots and toys go without a picture.
    if (item.image.empty() && (!isDefault || item.type == ItemShopType::TABLE)) return "image missing";
    return {};
}

}  // namespace

const ShopItemData* ShopCatalog::Find(ItemShopType type, int index) const {
    const auto& list = Items(type);
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

std::optional<ShopCatalog> ShopCatalog::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<ShopCatalog> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not an object");
    ShopCatalog out;
    for (ItemShopType type : ALL_ITEM_SHOP_TYPES) {
        const std::string name(ItemShopTypeName(type));
        if (!j.contains(name) || !j[name].is_array()) return fail("no \"" + name + "\" list");
        const auto& list = j[name];
        const int min = MIN_ITEMS[static_cast<size_t>(type)];
        const int n = static_cast<int>(list.size());
        if (n < min || n > MAX_ITEMS || (type == ItemShopType::CURTAIN && n != min))
            return fail(name + ": " + std::to_string(n) + " items, expected " +
                        (type == ItemShopType::CURTAIN ? "" : "at least ") + std::to_string(min));
        auto& items = out.items_[static_cast<size_t>(type)];
        for (int i = 0; i < n; ++i) {
            ShopItemData item;
            item.type = type;
            item.itemIndex = i;
            const std::string why = ReadItem(list[static_cast<size_t>(i)], item);
            if (!why.empty()) return fail(name + " " + std::to_string(i) + ": " + why);
            items.push_back(std::move(item));
        }
    }
    return out;
}

const ShopCatalog& ShopCatalog::Default() {
    static const ShopCatalog catalog = [] {
        const auto json = engine::AssetDatabase::LoadJson("shop_items");
        std::string why = "missing";
        if (json)
            if (auto c = FromJson(*json, &why)) return *c;
        std::fprintf(stderr, "data/shop_items.json: %s\n", why.c_str());
        return ShopCatalog{};
    }();
    return catalog;
}

}  // namespace spindle
