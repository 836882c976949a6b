#include "home/ProgressionHome.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "shop/WorkshopDecor.h"
#include "home/CollectionPanel.h"
#include "home/DailyRewardPanel.h"
#include "home/HomeScene.h"
#include "home/HomeUiController.h"
#include "home/RankPanels.h"
#include "home/TipPanel.h"
#include "shop/ShopPurchase.h"

namespace spindle {

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Extend(const HomeScene::Parts& parts) {
    HomeUiController* home = parts.home;
    if (!home) return;
    const engine::Ref<HomeUiController> homeRef(home);
    CoinManger* coins = home->CoinManager();
    engine::Text* balance = home->CoinTxt();

    CollectionPanel* collection = CollectionPanel::Build(parts.world, parts.canvas, coins, balance);
    home->collectionPanelObj = collection->gameObject();
    home->collectionSellPanelObj = collection->sellLayerObj;
    collection->SetHomeShown = [homeRef](bool shown) {
        HomeUiController* h = homeRef.Get();
        if (!h) return;
        SetActive(h->BottomNavObj(), shown);
        if (engine::Button* settings = h->SettingBtn()) settings->gameObject()->SetActive(shown);
        if (h->workshopDecor) h->workshopDecor->gameObject()->SetActive(shown);
        SetActive(h->tipContainerObj.Get(), shown);
        // The advert card sits where the shelf's title is.
        h->SetNativeAdVisible(shown);
    };
    collection->ShowTutorials = [homeRef] {
        if (HomeUiController* h = homeRef.Get()) {
            h->EnableCollection(false);
            h->ShowTutorials();
        }
    };

    DailyRewardPanel* daily = DailyRewardPanel::Build(parts.canvas, coins, balance);
    daily->ShowTutorials = [homeRef] {
        if (HomeUiController* h = homeRef.Get()) {
            h->UpdateCoinText();
            h->ShowTutorials();
        }
    };
    // The toy of day 3 or 7, chosen and shown with the new-item effect.
    daily->ChangeToyDecor = [](int toy) { ShopPurchase::ForceSelect(ItemShopType::TOY, toy); };
    home->dailyRewardPanel = daily;

    TipPanel* tip = TipPanel::Build(parts.canvas, coins, balance);
    tip->SetNormalStateForTip = [homeRef] {
        if (HomeUiController* h = homeRef.Get()) {
            h->SetNormalStateForTip();
            h->UpdateJarFill();
            h->UpdateCoinText();
        }
    };
    home->tipPanel = tip;

    home->rankRewardPanel = RankRewardPanel::Build(parts.canvas);
    RankUpPanel* rankUp = RankUpPanel::Build(parts.canvas);
    home->rankUpPanel = rankUp;
    const engine::Ref<RankUpPanel> rankUpRef(rankUp);
    home->showRankUp = [rankUpRef](std::function<void()> confirmed) {
        RankUpPanel* panel = rankUpRef.Get();
        if (!panel) {
            confirmed();
            return;
        }
        panel->SetActionWhenClickingOkButton(std::move(confirmed));
        panel->Show(true);
    };
}

}  // namespace

void ProgressionHome::Register() { HomeScene::AddExtension("progression", Extend); }

}  // namespace spindle
