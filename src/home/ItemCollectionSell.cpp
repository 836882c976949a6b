#include "home/ItemCollectionSell.h"

#include <string>

#include "data/CoinManger.h"
#include "data/PieceExport.h"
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
#include "ui/ToastMessage.h"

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
    if (exportBtn)
        exportBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnExport();
        });
}

void ItemCollectionSell::SetActionsShown(bool shown) {
    if (sellBtn) sellBtn->gameObject()->SetActive(shown);
    if (exportBtn) exportBtn->gameObject()->SetActive(shown);
}

void ItemCollectionSell::OnEnable() {
    // An export cut short by the collection closing is not waited for.
    exporting_ = false;
    if (exportBtn) exportBtn->SetInteractable(true);
    Refresh();
}

void ItemCollectionSell::Refresh() {
    if (priceTxt) priceTxt->SetText("Sell +" + std::to_string(CollectionStore::PriceOf(itemIndex)));
    CollectionPanel* panel = CollectionPanel::Instance();
    const bool piece = panel && panel->IsPieceShown(itemIndex);
    SetActionsShown(false);
    if (showBtn) showBtn->gameObject()->SetActive(piece);
}

bool ItemCollectionSell::IsSellShown() const { return sellBtn && sellBtn->gameObject()->ActiveSelf(); }

void ItemCollectionSell::OnShow() {
    if (loadingObj && loadingObj->ActiveSelf()) return;
    SetActionsShown(!IsSellShown());
    if (Utility::IS_SHOWING_COLLECTION_TUTORIAL) {
        Utility::IS_SHOWING_COLLECTION_TUTORIAL = false;
        if (CollectionPanel* panel = CollectionPanel::Instance()) panel->DisableSellItemTutorial();
        AnalyticsManager::LogEvent("tarn_tutorial_complete", {{"tutorial_name", std::string("collection")}});
    }
}

void ItemCollectionSell::OnSell() {
    AudioManager::ButtonClick();
    SetActionsShown(false);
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

void ItemCollectionSell::OnExport() {
    if (exporting_) return;
    AudioManager::ButtonClick();
    exporting_ = true;
    if (exportBtn) exportBtn->SetInteractable(false);
    if (ToastMessage* toast = ToastMessage::Instance()) toast->ShowToast("Exporting...", std::nullopt, 24, 3.0f);
    StartRoutine(Export(), "Export");
}

engine::Routine ItemCollectionSell::Export() {
    // A frame for the notice to be drawn: writing the files takes a moment.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    lastExport = PieceExport::ExportSlot(itemIndex, PieceExport::DefaultFolder());
    exporting_ = false;
    if (exportBtn) exportBtn->SetInteractable(true);
    ToastMessage* toast = ToastMessage::Instance();
    if (!toast) co_return;
    if (lastExport->ok) {
        const std::string name = "piece_" + std::to_string(itemIndex);
        toast->ShowToast("Saved " + name + ".glb and " + name + ".stl in\n" + PieceExport::DefaultFolder(),
                         std::nullopt, 20, 3.0f);
    } else {
        toast->ShowToast("Could not export: " + lastExport->error, engine::Color::Bytes(255, 170, 150), 20, 3.0f);
    }
}

}  // namespace spindle
