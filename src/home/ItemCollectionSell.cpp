#include "home/ItemCollectionSell.h"

#include <string>

#include "data/CoinManger.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/CollectionPanel.h"
#include "home/CollectionStore.h"
#include "services/AnalyticsManager.h"
#include "ui/AudioManager.h"

namespace spindle {

void ItemCollectionSell::Awake() {
    const engine::Ref<ItemCollectionSell> self(this);
    if (showBtn)
        showBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnShow();
        });
    if (sellBtn)
        sellBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnSell();
        });
}

void ItemCollectionSell::OnEnable() { Refresh(); }

void ItemCollectionSell::Refresh() {
    if (priceTxt) priceTxt->SetText("Sell +" + std::to_string(CollectionStore::PriceOf(itemIndex)));
    CollectionPanel* panel = CollectionPanel::Instance();
    const bool piece = panel && panel->IsPieceShown(itemIndex);
    if (sellBtn) sellBtn->gameObject()->SetActive(false);
    if (showBtn) showBtn->gameObject()->SetActive(piece);
}

bool ItemCollectionSell::IsSellShown() const { return sellBtn && sellBtn->gameObject()->ActiveSelf(); }

void ItemCollectionSell::OnShow() {
    if (loadingObj && loadingObj->ActiveSelf()) return;
    if (sellBtn) sellBtn->gameObject()->SetActive(!sellBtn->gameObject()->ActiveSelf());
    if (Utility::IS_SHOWING_COLLECTION_TUTORIAL) {
        Utility::IS_SHOWING_COLLECTION_TUTORIAL = false;
        if (CollectionPanel* panel = CollectionPanel::Instance()) panel->DisableSellItemTutorial();
        AnalyticsManager::LogEvent("tarn_tutorial_complete", {{"tutorial_name", std::string("collection")}});
    }
}

void ItemCollectionSell::OnSell() {
    AudioManager::ButtonClick();
    if (sellBtn) sellBtn->gameObject()->SetActive(false);
    if (showBtn) showBtn->gameObject()->SetActive(false);
    const int place = itemIndex;
    const int patternId = PrefManager::GetInt(PrefManager::Key(PrefManager::KEY_ITEM_COLLECTION_ID, place), 0);
    const auto paid = CollectionStore::Sell(place);
    if (!paid) {
        Refresh();  // still there (or already gone): nothing paid
        return;
    }
    if (coinTxt) coinTxt->SetText(std::to_string(PrefManager::Coin()));
    auto hide = [place] {
        if (CollectionPanel* panel = CollectionPanel::Instance()) panel->DisableItem(place);
    };
    CoinManger* coins = coinManager.Get();
    if (coins && coinTxt && showBtn) {
        coins->Animate(showBtn->transform()->Position(), coinTxt->transform()->Position(), FLYING_COINS, hide);
        engine::Tweens::DelayedCall(coins->maxDuration + 1.0f, hide);  // a flight cut short still hides it
    } else {
        hide();
    }
    const int64_t price = *paid;
    AnalyticsManager::LogEvent("tarn_earn_virtual_currency", {RankParameter(),
                                                              {"offer_type", std::string("collection")},
                                                              {"offer_value", price},
                                                              {"accuracy", std::string()},
                                                              {"earn_value", price},
                                                              {"earn_position", std::string("sell")},
                                                              {"screen_name", std::string("collection")}});
    AnalyticsManager::LogEvent("tarn_sell_collection", {RankParameter(), {"item_id", std::to_string(patternId)}});
}

}  // namespace spindle
