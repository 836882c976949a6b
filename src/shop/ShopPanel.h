#pragma once
// The decoration shop: one tab per category (table top, curtain, flower pot,
// toy) and the bundles' tab, only the current tab's cards active. Banners
// are hidden while it is open and the one that was showing comes back after.
// Lifecycle: Awake connects the tabs and shows the first; OnEnable /
// OnDisable handle the banners and log the screen.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine

namespace spindle {

class ClaimItemShopConfirmationPanel;
class CoinManger;
class NotEnoughCoinPanel;
class PurchaseConfirmationPanel;

class ShopPanel : public ShowHidable {
public:
    struct TabData {
        engine::Ref<engine::Button> controllerBtn;
        engine::Ref<engine::GameObject> contentContainerObj;
    };

    // Scene data.
    std::vector<TabData> tabDatas;
    std::shared_ptr<engine::Sprite> normalTabSprite, selectedTabSprite;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<PurchaseConfirmationPanel> purchaseConfirmationPanel;
    engine::Ref<ClaimItemShopConfirmationPanel> claimItemShopConfirmationPanel;
    engine::Ref<NotEnoughCoinPanel> notEnoughCoinPanel;
    // The home screen's coin counter: flights start there and it shows the new balance.
    engine::Ref<CoinManger> coinManger;
    engine::Ref<engine::Text> txtCoin;
    // One badge per rank (the home screen's rank sprites).
    std::vector<std::shared_ptr<engine::Sprite>> rankSprites;
    // The home screen's operations: open the customer offers, the close step
    // once hidden (navigation back), and the home tutorials.
    std::function<void()> showOffer, closeShop, showTutorials;

    int curTab = 0, prevTab = -1;
    bool isBannerAdShowing = false, isCollapsibleBannerAdShowing = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickTab(int tab);
    void ChangeToCurTab();
    void OnClickCloseButton();
    // The tab's index shown now.
    int CurrentTab() const { return curTab; }

private:
    void StyleTab(int tab, bool selected);
};

}  // namespace spindle
