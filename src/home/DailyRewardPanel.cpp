#include "home/DailyRewardPanel.h"

#include <algorithm>
#include <string>

#include "data/CoinManger.h"
#include "data/DateTime.h"
#include "data/PrefManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/DailyRewardRules.h"
#include "play/ResultsWidgets.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LoadingRewardAd.h"
#include "ui/AudioManager.h"
#include "ui/PanelAnimations.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;
namespace W = ResultsWidgets;

namespace {

AnalyticsManager::Parameter Str(const char* name, const std::string& v) { return {name, v}; }
std::string DayId(int day) { return "day_" + std::to_string(day); }

void LogDaily(int day, const char* button) {
    AnalyticsManager::LogEvent("tarn_daily_reward",
                               {RankParameter(), Str("day", DayId(day)), Str("button_id", button)});
}

void LogReward(const char* event) {
    AnalyticsManager::LogEvent(event,
                               {RankParameter(), Str("reward_id", "coinx3"), Str("screen_name", "daily_reward")});
}

void LogEarn(int day, int coins, int earned, const char* position) {
    AnalyticsManager::LogEvent("tarn_earn_virtual_currency", {RankParameter(),
                                                              Str("offer_type", DayId(day)),
                                                              {"offer_value", int64_t{coins}},
                                                              Str("accuracy", ""),
                                                              {"earn_value", int64_t{earned}},
                                                              Str("earn_position", position),
                                                              Str("screen_name", "daily_reward")});
}

// One calendar card: band with "Day n", the gift, a tick once taken.
ItemDailyReward* BuildDay(engine::Transform* parent, int day, Vector2 centre) {
    const bool big = day == DailyRewardRules::DAYS;
    const Vector2 size = big ? Vector2{460, 300} : Vector2{220, 300};
    engine::GameObject* go = UiFactory::CreateObject("Day" + std::to_string(day), parent, size);
    UiFactory::Rect(go)->Place({0.5f, 1}, centre, size);
    auto* item = go->AddComponent<ItemDailyReward>();
    item->rewardCoin = DailyRewardRules::CoinsOfDay(day);
    item->hasItemReward = DailyRewardRules::IsToyDay(day);
    engine::Image* bg =
        UiFactory::CreateImage(go->transform(), "Bg", big ? "home/day_card_big_normal" : "home/day_card_normal", size);
    bg->SetRaycastTarget(false);
    item->dayBgImg = bg;
    engine::Text* title = W::Title(go->transform(), "Day " + std::to_string(day), 40, {size.x - 24, 60});
    UiFactory::Rect(title)->Place({0.5f, 1}, {0, -10}, {size.x - 24, 60});
    item->dayTxt = title;
    const Vector2 pic{size.x - 80, 130};
    if (item->hasItemReward) {
        engine::Image* toy =
            W::Icon(go->transform(), "home/decor/toy_" + std::to_string(DailyRewardRules::ToyOfDay(day)), pic);
        UiFactory::Rect(toy)->Place({0.5f, 0.5f}, {0, -10}, pic);
        item->rewardImg = toy;
    }
    engine::Image* chest = W::Icon(go->transform(), "icon_gift", {120, 120});
    UiFactory::Rect(chest)->Place({0.5f, 0.5f}, {0, -5}, {120, 120});
    item->chestImg = chest;
    engine::Text* coins = W::Body(go->transform(), "+" + std::to_string(item->rewardCoin), 40, {size.x - 20, 56});
    UiFactory::Rect(coins)->Place({0.5f, 0}, {0, 22}, {size.x - 20, 56});
    item->rewardCoinTxt = coins;
    engine::Image* tick = W::Icon(go->transform(), "icon_tick", {110, 110});
    UiFactory::Rect(tick)->Place({0.5f, 0.5f}, {0, -10}, {110, 110});
    item->checkImg = tick;
    return item;
}

}  // namespace

int ItemDailyReward::Day() const { return gameObject()->transform()->GetSiblingIndex() + 1; }

void ItemDailyReward::Awake() { Present(DailyRewardRules::CurDay()); }

void ItemDailyReward::Present(int dayToTake) {
    const int n = Day();
    const bool big = n == DailyRewardRules::DAYS;
    const std::string card = big ? "home/day_card_big_" : "home/day_card_";
    const engine::Color past = engine::Color::Bytes(120, 120, 120), now = engine::Color::Bytes(160, 60, 10),
                        later = W::OUTLINE;
    if (dayBgImg) dayBgImg->SetSprite(card + (n == dayToTake ? "today" : n > dayToTake ? "normal" : "claimed"));
    if (dayTxt) dayTxt->SetOutline(n == dayToTake ? now : n > dayToTake ? later : past, dayTxt->OutlineWidth());
    if (checkImg) checkImg->gameObject()->SetActive(n < dayToTake);
    if (chestImg) {
        chestImg->gameObject()->SetActive(!hasItemReward);
        // An opened chest: the gift is gone.
        chestImg->SetColor(n < dayToTake ? engine::Color(1, 1, 1, 0.45f) : engine::Color::White());
    }
    if (rewardCoinTxt) rewardCoinTxt->gameObject()->SetActive(!hasItemReward);
}

DailyRewardPanel* DailyRewardPanel::Build(engine::Transform* canvasParent, CoinManger* coins, engine::Text* balance) {
    engine::GameObject* root = W::Layer(canvasParent, "DailyRewardPanel");
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<DailyRewardPanel>();
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(PanelAnimations::Fade());
    panel->anim = anim;
    panel->coinManager = coins;
    panel->coinTxt = balance;

    engine::RectTransform* card = W::Modal(root->transform(), "DAILY REWARD", {980, 1420});
    engine::GameObject* grid = UiFactory::CreateObject("Days", card, {940, 1000});
    UiFactory::Rect(grid)->Place({0.5f, 1}, {0, -120}, {940, 1000});
    panel->daysContainer = grid->transform();
    for (int d = 1; d <= DailyRewardRules::DAYS; ++d) {
        const int row = (d - 1) / 3, col = (d - 1) % 3;
        const Vector2 at =
            d == DailyRewardRules::DAYS ? Vector2{0, -680} : Vector2{(col - 1) * 250.0f, -row * 330.0f - 20};
        BuildDay(grid->transform(), d, at);
    }
    engine::Button* claim = W::IconButton(card, "Claim", "button_green", "", "CLAIM", {380, 160}, 56);
    W::AtBottom(UiFactory::Rect(claim), -210, 50, {380, 160});
    panel->claimBtn = claim;
    engine::Button* x3 = W::IconButton(card, "Triple", "button_purple", "icon_ad", "x3", {380, 160}, 56);
    W::AtBottom(UiFactory::Rect(x3), 210, 50, {380, 160});
    panel->x3CoinBtn = x3;
    panel->x3CoinTxt = UiFactory::ButtonLabel(x3);
    engine::Image* spin = UiFactory::CreateImage(x3->transform(), "Loading", "spinner", {64, 64});
    UiFactory::Rect(spin)->Place({1, 0.5f}, {-40, 0}, {64, 64});
    panel->loading_ = spin->gameObject()->AddComponent<LoadingRewardAd>();
    engine::Button* close = UiFactory::CreateButton(card, "Close", "button_close", "", {120, 120});
    UiFactory::Rect(close)->Place({1, 1}, {10, 10}, {120, 120});
    panel->closeBtn = close;
    return panel;
}

void DailyRewardPanel::Awake() {
    curDay = DailyRewardRules::CurDay();
    if (DailyRewardRules::IsToyDay(curDay) && x3CoinBtn) {
        x3CoinBtn->gameObject()->SetActive(false);
        // Alone on a toy day, Claim takes the middle.
        if (claimBtn)
            if (auto* rt = claimBtn->gameObject()->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition({0, rt->AnchoredPosition().y});
    }
    days.clear();
    if (engine::Transform* c = daysContainer.Get())
        for (engine::Transform* child : c->Children())
            if (auto* d = child->gameObject()->GetComponent<ItemDailyReward>()) days.emplace_back(d);
    const engine::Ref<DailyRewardPanel> self(this);
    auto on = [self](void (DailyRewardPanel::*f)()) {
        return [self, f] {
            if (auto* s = self.Get()) (s->*f)();
        };
    };
    if (claimBtn) claimBtn->onClick.Add(on(&DailyRewardPanel::OnClaim));
    if (x3CoinBtn) x3CoinBtn->onClick.Add(on(&DailyRewardPanel::OnTriple));
    if (closeBtn) closeBtn->onClick.Add(on(&DailyRewardPanel::OnClose));
}

void DailyRewardPanel::OnEnable() {
    ShowHidable::OnEnable();
    if (engine::Text* t = x3CoinTxt.Get()) t->SetText("+" + std::to_string(3 * DailyRewardRules::CoinsOfDay(curDay)));
    if (coinTxt) coinTxt->SetText(std::to_string(PrefManager::Coin()));
    LogReward("reward_prompt");
    AnalyticsManager::LogEvent("screen_view", {Str("screen_name", "daily_reward")});
}

void DailyRewardPanel::OnClaim() {
    AudioManager::ButtonClick();
    if (received_) return;
    const int coins = DailyRewardRules::CoinsOfDay(curDay);
    ReceiveGift(1);
    LogEarn(curDay, coins, coins, "claim_daily_reward");
    LogDaily(curDay, "claim");
}

void DailyRewardPanel::OnTriple() {
    AudioManager::ButtonClick();
    AdsManager* ads = AdsManager::Instance();
    if (received_ || !ads) return;
    LogDaily(curDay, "coinx3");
    const engine::Ref<DailyRewardPanel> self(this);
    ads->ShowRewardAd([] { LogReward("reward_show"); },
                      [self] {
                          auto* s = self.Get();
                          if (!s || s->received_) return;
                          const int coins = DailyRewardRules::CoinsOfDay(s->curDay);
                          s->ReceiveGift(3);
                          LogEarn(s->curDay, coins, 3 * coins, "coinx3_daily_reward");
                          LogReward("reward_complete");
                      });
}

void DailyRewardPanel::OnClose() {
    AudioManager::ButtonClick();
    const engine::Ref<DailyRewardPanel> self(this);
    Hide(true, [self] {
        if (auto* s = self.Get(); s && s->ShowTutorials) s->ShowTutorials();
    });
}

void DailyRewardPanel::ReceiveGift(int multiplier) {
    received_ = true;
    const auto gift = DailyRewardRules::Receive(multiplier, DateTime::Now());
    for (const auto& d : days)
        if (d) d->Present(curDay + 1);
    if (claimBtn) claimBtn->SetInteractable(false);
    if (gift.toy >= 0) {
        const engine::Ref<DailyRewardPanel> self(this);
        const int toy = gift.toy;
        Hide(false, [self, toy] {
            auto* s = self.Get();
            if (!s) return;
            if (s->ShowTutorials) s->ShowTutorials();
            if (s->ChangeToyDecor) s->ChangeToyDecor(toy);
        });
        return;
    }
    if (loading_) loading_->StopLoading();
    if (x3CoinBtn) x3CoinBtn->SetInteractable(false);
    if (coinTxt) coinTxt->SetText(std::to_string(PrefManager::Coin()));
    const engine::Ref<DailyRewardPanel> self(this);
    auto done = [self] {
        if (auto* s = self.Get()) s->Finish();
    };
    CoinManger* coins = coinManager.Get();
    const size_t i = static_cast<size_t>(std::clamp(gift.day - 1, 0, static_cast<int>(days.size()) - 1));
    if (coins && coinTxt && i < days.size() && days[i]) {
        coins->Animate(days[i]->transform()->Position(), coinTxt->transform()->Position(), FLYING_COINS, done);
        engine::Tweens::DelayedCall(coins->maxDuration + 1.0f, done);  // a flight cut short does not hold the panel
    } else {
        done();
    }
}

void DailyRewardPanel::Finish() {
    if (!Showing()) return;
    Hide(false);
    if (ShowTutorials) ShowTutorials();
}

}  // namespace spindle
