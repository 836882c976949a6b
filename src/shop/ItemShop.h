#pragma once
// One decoration card on a shop tab: locked (with the price, the advert
// offer, the calendar day or the rank that unlocks it) or owned, and the
// category's chosen one with the check mark. Pressing it buys, unlocks or
// chooses. Lifecycle: Awake reads the index and connects the buttons;
// OnEnable / OnDisable follow the tab (subscribe, refresh).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shop/ItemShopType.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace spindle {

class ShopPanel;

class ItemShop : public engine::Component {
public:
    // Scene data.
    ItemShopType type = ItemShopType::TABLE;
    ItemShopBuyType buyType = ItemShopBuyType::COIN;
    int price = 0;
    engine::Ref<engine::Button> buyBtn, claimBtn, selectBtn;
    engine::Ref<engine::GameObject> checkObj, lockByRankImgObj, lockBy3DaysImgObj, lockBy7DaysImgObj, tableTutorial;
    engine::Ref<engine::Image> rankUnlockImg;
    engine::Ref<ShopPanel> shop;  // the dialogs, the coin counter and the rank badges

    // Position among the tab's cards, read when created; 0 is the default item.
    int itemIndex = 0;
    bool IsDefaultItem() const { return itemIndex == 0; }
    bool IsLocked() const;
    bool IsSelected() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickBuy() { OnClickSelect(); }
    void OnClickClaimBtn() { OnClickSelect(); }
    void OnClickSelect();
    // Coin purchase: the not-enough-coins notice or the confirmation.
    void BuyItem();
    // Unlock by a rewarded advert.
    void ShowClaimItemShopConfirmationPanel();
    // Announces this item as the category's choice (see ShopPurchase::Select).
    void ChangeItem();
    // A choice was made in `t`: the check mark follows it.
    void ChangeItem(ItemShopType t, int index);
    void EnableLockByRank(int rankIndex);
    std::string GetRewardableObjName() const;

private:
    void Refresh();
    void HideMarks();
    void ConfirmedPurchase();
    engine::Event<ItemShopType, int>::Token changeToken_{};
    bool subscribed_ = false;
};

}  // namespace spindle
