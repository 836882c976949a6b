#include "shop/ShopDialogs.h"

#include "data/CoinManger.h"
#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LoadingRewardAd.h"
#include "shop/ShopAnalytics.h"
#include "ui/AudioManager.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

namespace {

template <typename T, typename F>
void Connect(engine::Ref<engine::Button>& button, T* self, F handler) {
    if (!button) return;
    engine::Ref<T> ref(self);
    button->onClick.Add([ref, handler] {
        if (ref) (ref.Get()->*handler)();
    });
}

engine::Text* Body(engine::Transform* parent, const std::string& text, float top, float height) {
    engine::Text* t = UiFactory::CreateText(parent, "Message", text, 50, {0, 0}, Palette::Ink());
    UiFactory::Rect(t)->Stretch(50, 0, 50, 0);
    UiFactory::Rect(t)->Place({0.5f, 1}, {0, -top}, {720, height});
    return t;
}

engine::GameObject* Pointer(engine::Transform* parent, Vector2 pos) {
    engine::Image* hand = UiFactory::CreateIcon(parent, "hand_pointer", {150, 150});
    UiFactory::Rect(hand)->SetAnchoredPosition(pos);
    hand->gameObject()->SetActive(false);
    return hand->gameObject();
}

}  // namespace

// ---------------------------------------------------------------- confirmation

void PurchaseConfirmationPanel::Start() {
    Connect(yesBtn, this, &PurchaseConfirmationPanel::OnClickYesBtn);
    Connect(noBtn, this, &PurchaseConfirmationPanel::OnClickNoBtn);
}

void PurchaseConfirmationPanel::SetMessage(const std::string& message) {
    if (messageTxt) messageTxt->SetText(message);
}

void PurchaseConfirmationPanel::ShowTutorial() {
    if (confirmationTutorial) confirmationTutorial->SetActive(true);
}

void PurchaseConfirmationPanel::OnClickYesBtn() {
    AudioManager::ButtonClick();
    if (Utility::IS_SHOWING_SHOP_TUTORIAL) {
        if (confirmationTutorial) confirmationTutorial->SetActive(false);
        Utility::IS_SHOWING_SHOP_TUTORIAL = false;
        ShopAnalytics::Tutorial("tarn_tutorial_complete", "shop");
    }
    if (OnClickYes) OnClickYes();
}

void PurchaseConfirmationPanel::OnClickNoBtn() {
    AudioManager::ButtonClick();
    Hide(false);
}

PurchaseConfirmationPanel* PurchaseConfirmationPanel::Build(engine::Transform* parent) {
    PanelParts parts;
    auto* panel = PanelKit::CreateDialog<PurchaseConfirmationPanel>(parent, "PurchaseConfirmationPanel", "Confirm",
                                                                    {860, 640}, &parts, /*wireClose=*/false);
    parts.closeButton->gameObject()->SetActive(false);
    panel->messageTxt = Body(parts.content, "", 30, 220);
    engine::Button* no = UiFactory::CreateButton(parts.content, "No", "button_red", "No", {300, 140}, 52);
    UiFactory::Rect(no)->Place({0.5f, 0}, {-170, 50}, {300, 140});
    engine::Button* yes = UiFactory::CreateButton(parts.content, "Yes", "button_green", "Yes", {300, 140}, 52);
    UiFactory::Rect(yes)->Place({0.5f, 0}, {170, 50}, {300, 140});
    panel->noBtn = no;
    panel->yesBtn = yes;
    panel->confirmationTutorial = Pointer(yes->transform(), {70, -60});
    return panel;
}

// ---------------------------------------------------------------- unlock by advert

void ClaimItemShopConfirmationPanel::Start() {
    Connect(watchAdBtn, this, &ClaimItemShopConfirmationPanel::OnClickWatchAdBtn);
    Connect(noThanksBtn, this, &ClaimItemShopConfirmationPanel::OnClickNoThanksBtn);
}

void ClaimItemShopConfirmationPanel::OnEnable() {
    ShowHidable::OnEnable();
    if (!itemShopName.empty()) ShopAnalytics::Reward(AnalyticsManager::EventName::RewardPrompt, itemShopName, "shop");
}

void ClaimItemShopConfirmationPanel::OnClickWatchAdBtn() {
    AudioManager::ButtonClick();
    const std::string id = itemShopName;
    engine::Ref<ClaimItemShopConfirmationPanel> self(this);
    auto shown = [id] { ShopAnalytics::Reward(AnalyticsManager::EventName::RewardShow, id, "shop"); };
    auto earned = [self, id] {
        if (!self) return;
        self->Hide(false);
        if (self->actionWhenWatchedRewardAd) self->actionWhenWatchedRewardAd();
        ShopAnalytics::Reward(AnalyticsManager::EventName::RewardComplete, id, "shop");
    };
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAd(shown, earned);
    ShopAnalytics::SelectContent("get_this_item_for_free", "watch_ad");
}

void ClaimItemShopConfirmationPanel::OnClickNoThanksBtn() {
    AudioManager::ButtonClick();
    Hide(true);
    ShopAnalytics::SelectContent("get_this_item_for_free", "no_thanks");
}

ClaimItemShopConfirmationPanel* ClaimItemShopConfirmationPanel::Build(engine::Transform* parent) {
    PanelParts parts;
    auto* panel = PanelKit::CreateDialog<ClaimItemShopConfirmationPanel>(
        parent, "ClaimItemShopConfirmationPanel", "Free item", {860, 700}, &parts, /*wireClose=*/false);
    parts.closeButton->gameObject()->SetActive(false);
    Body(parts.content, "Watch a short advert to get this item for free?", 10, 150);
    engine::Button* watch = UiFactory::CreateButton(parts.content, "WatchAd", "button_purple", "Watch", {420, 150}, 52);
    UiFactory::Rect(watch)->Place({0.5f, 0}, {0, 130}, {420, 150});
    engine::Image* ad = UiFactory::CreateIcon(watch->transform(), "icon_ad", {72, 72});
    UiFactory::Rect(ad)->Place({0, 0.5f}, {30, 0}, {72, 72});
    engine::Image* spin = UiFactory::CreateImage(watch->transform(), "Loading", "spinner", {64, 64});
    UiFactory::Rect(spin)->Place({1, 0.5f}, {-30, 0}, {64, 64});
    spin->gameObject()->AddComponent<LoadingRewardAd>();
    engine::Button* no = UiFactory::CreateButton(parts.content, "NoThanks", "", "No, thanks", {360, 90}, 40);
    UiFactory::Rect(no)->Place({0.5f, 0}, {0, 20}, {360, 90});
    if (engine::Image* bg = no->GetComponent<engine::Image>()) bg->SetColor(engine::Color(0, 0, 0, 0));
    if (engine::Text* l = UiFactory::ButtonLabel(no)) {
        l->SetColor(Palette::Ink());
        l->SetOutline(engine::Color(0, 0, 0, 0), 0);
    }
    panel->watchAdBtn = watch;
    panel->noThanksBtn = no;
    return panel;
}

// ---------------------------------------------------------------- not enough coins

void NotEnoughCoinPanel::Start() {
    if (rewardCoinTxt) rewardCoinTxt->SetText("+" + std::to_string(rewardCoin) + " Coins");
    Connect(addCoinBtn, this, &NotEnoughCoinPanel::OnClickAddCoinBtn);
    Connect(playBtn, this, &NotEnoughCoinPanel::OnClickPlayBtn);
    engine::Ref<NotEnoughCoinPanel> self(this);
    if (closeBtn)
        closeBtn->onClick.Add([self] {
            AudioManager::ButtonClick();
            if (self) self->Hide(false);
        });
}

void NotEnoughCoinPanel::OnEnable() {
    ShowHidable::OnEnable();
    ShopAnalytics::Reward(AnalyticsManager::EventName::RewardPrompt, "100_coins", "not_enough_coins");
    ShopAnalytics::ScreenView("not_enough_coin");
    if (txtCoin) txtCoin->SetText(NumberText::FormatInt(PrefManager::Coin()));
}

void NotEnoughCoinPanel::OnClickAddCoinBtn() {
    AudioManager::ButtonClick();
    engine::Ref<NotEnoughCoinPanel> self(this);
    auto shown = [] {
        ShopAnalytics::Reward(AnalyticsManager::EventName::RewardShow, "100_coins", "not_enough_coins");
    };
    auto earned = [self] {
        if (self) self->OnCoinRewardEarned();
    };
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardAd(shown, earned);
    ShopAnalytics::SelectContent("not_enough_coin", "100_coins");
}

void NotEnoughCoinPanel::SetButtonsInteractable(bool on) {
    for (auto* b : {addCoinBtn.Get(), closeBtn.Get(), playBtn.Get()})
        if (b) b->SetInteractable(on);
}

void NotEnoughCoinPanel::OnCoinRewardEarned() {
    if (addCoinLoading) addCoinLoading->StopLoading();
    SetButtonsInteractable(false);
    PrefManager::SetCoin(PrefManager::Coin() + rewardCoin);
    if (txtCoin) txtCoin->SetText(NumberText::FormatInt(PrefManager::Coin()));
    engine::Ref<NotEnoughCoinPanel> self(this);
    auto landed = [self] {
        if (!self) return;
        self->SetButtonsInteractable(true);
        if (self->addCoinLoading) self->addCoinLoading->StartLoading();
        self->Hide(false);
    };
    if (coinManager && addCoinBtn && txtCoin)
        coinManager->Animate(addCoinBtn->transform()->Position(), txtCoin->transform()->Position(), 8, landed);
    else
        landed();
    ShopAnalytics::Reward(AnalyticsManager::EventName::RewardComplete, "100_coins", "not_enough_coins");
}

void NotEnoughCoinPanel::OnClickPlayBtn() {
    ShopAnalytics::SelectContent("not_enough_coin", "play");
    AudioManager::ButtonClick();
    if (OnClickYes) OnClickYes();
}

NotEnoughCoinPanel* NotEnoughCoinPanel::Build(engine::Transform* parent) {
    PanelParts parts;
    auto* panel = PanelKit::CreateDialog<NotEnoughCoinPanel>(parent, "NotEnoughCoinPanel", "Not enough coins",
                                                             {860, 860}, &parts, /*wireClose=*/false);
    engine::Transform* c = parts.content;
    engine::Image* bar = UiFactory::CreateImage(c, "CoinBar", "coin_bar", {360, 100});
    UiFactory::Rect(bar)->Place({0.5f, 1}, {0, -20}, {360, 100});
    engine::Image* coin = UiFactory::CreateIcon(bar->transform(), "icon_coin", {80, 80});
    UiFactory::Rect(coin)->Place({0, 0.5f}, {14, 0}, {80, 80});
    panel->txtCoin = UiFactory::CreateText(bar->transform(), "Coins", "0", 48, {230, 80});
    UiFactory::Rect(panel->txtCoin.Get())->Place({1, 0.5f}, {-20, 0}, {230, 80});
    Body(c, "Play an order or watch an advert for more coins.", 140, 150);
    engine::Button* add = UiFactory::CreateButton(c, "AddCoin", "button_purple", "", {560, 150}, 48);
    UiFactory::Rect(add)->Place({0.5f, 0}, {0, 210}, {560, 150});
    panel->rewardCoinTxt = UiFactory::CreateText(add->transform(), "Reward", "", 48, {360, 100});
    panel->rewardCoinTxt->SetFontStyle(engine::FontStyle::Bold);
    panel->rewardCoinTxt->SetOutline(Palette::Outline(), 3);
    engine::Image* ad = UiFactory::CreateIcon(add->transform(), "icon_ad", {72, 72});
    UiFactory::Rect(ad)->Place({0, 0.5f}, {30, 0}, {72, 72});
    engine::Image* spin = UiFactory::CreateImage(add->transform(), "Loading", "spinner", {64, 64});
    UiFactory::Rect(spin)->Place({1, 0.5f}, {-30, 0}, {64, 64});
    panel->addCoinLoading = spin->gameObject()->AddComponent<LoadingRewardAd>();
    engine::Button* play = UiFactory::CreateButton(c, "Play", "button_green", "Play", {560, 150}, 52);
    UiFactory::Rect(play)->Place({0.5f, 0}, {0, 40}, {560, 150});
    panel->addCoinBtn = add;
    panel->playBtn = play;
    panel->closeBtn = parts.closeButton;
    auto* coins = UiFactory::CreateObject("CoinFlights", c)->AddComponent<CoinManger>();
    panel->coinManager = coins;
    return panel;
}

}  // namespace spindle
