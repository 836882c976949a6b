#pragma once
// The rules of buying, unlocking and choosing decorations, apart from any
// screen: what is owned, what a purchase writes (coins, owned flag and the
// shop-purchase count together) and what choosing an item does (stored at
// once, shown in the workshop, the bundle in use left when the item is in no
// bundle). The shop's cards call these; so can the calendar and rank rewards.
#include <functional>

#include "engine/core/Event.h"
#include "shop/ItemShopType.h"

namespace spindle {

struct ShopItemData;

enum class PurchaseResult {
    Bought,          // paid and owned
    NotEnoughCoins,  // balance below the price; nothing changed
    NotForCoins,     // unlocked by an advert, the calendar or a rank, not by coins
    AlreadyOwned,
};

class ShopPurchase {
public:
    static bool IsOwned(ItemShopType type, int index);
    // The stored selection of the category (0 when none was stored).
    static int SelectedIndex(ItemShopType type);
    static bool IsSelected(ItemShopType type, int index) { return SelectedIndex(type) == index; }

    // Pays `item.price` and owns the item, in one commit, and counts a product
    // bought in the shop. The selection follows separately (Select), when
    // the coin flight lands.
    static PurchaseResult BuyWithCoins(const ShopItemData& item);
    // A rewarded advert was watched for a REWARD item: owns it and counts a
    // product bought in the shop, in one commit.
    static bool UnlockByReward(const ShopItemData& item);

    // Makes (type, index) the category's choice: stores it, puts it into the
    // workshop (with the new-item effect), and leaves the bundle in use when
    // no bundle holds the item; then raises OnChangeItem. Does nothing and
    // returns false when it already is the stored choice, so a press on the
    // chosen item changes nothing whoever chose it (shop, calendar, bundle).
    static bool Select(ItemShopType type, int index);
    // Select without the already-chosen check: re-applies and re-announces.
    static void ForceSelect(ItemShopType type, int index);

    // Raised after a selection is stored, for the cards on screen.
    static inline engine::Event<ItemShopType, int> OnChangeItem;
    // Raised after every product bought in the shop (coins or advert).
    static inline engine::Event<const ShopItemData&> OnProductBought;

    // Bundle hooks, set by the bundles: whether any bundle holds an item, and
    // clearing the bundle in use.
    static inline std::function<bool(ItemShopType, int)> IsItemInComboList;
    static inline std::function<void()> DoNotUseCombo;

private:
    static void Apply(ItemShopType type, int index);
};

}  // namespace spindle
