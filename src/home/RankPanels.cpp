#include "home/RankPanels.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/RankRewardRules.h"
#include "play/ResultsWidgets.h"
#include "services/AnalyticsManager.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopPurchase.h"
#include "ui/AudioManager.h"
#include "ui/PanelAnimations.h"
#include "ui/ToastMessage.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;
namespace W = ResultsWidgets;

namespace {

constexpr float ROW_HEIGHT = 230;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string RewardSprite(int rankIndex) {
    const auto& r = RankRewardRules::REWARDS[static_cast<size_t>(rankIndex)];
    if (!r.isDecoration) return "icon_trophy";
    const ShopItemData* item = ShopCatalog::Default().Find(r.type, r.index);
    return item && !item->image.empty() ? item->image : "icon_gift";
}

engine::GameObject* Panel(engine::Transform* parent, const char* name, ShowHidable* (*add)(engine::GameObject*)) {
    engine::GameObject* root = W::Layer(parent, name);
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    ShowHidable* panel = add(root);
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(PanelAnimations::Fade());
    panel->anim = anim;
    return root;
}

ItemRankReward* BuildRow(engine::Transform* content, int i) {
    engine::Image* bg =
        UiFactory::CreateImage(content, "Rank" + std::to_string(i), "panel_inset", {880, ROW_HEIGHT - 20});
    UiFactory::Rect(bg)->Place({0.5f, 1}, {0, -10 - i * ROW_HEIGHT}, {880, ROW_HEIGHT - 20});
    auto* row = bg->gameObject()->AddComponent<ItemRankReward>();
    row->rewardBackgroundImg = bg;
    engine::Image* medal = W::Icon(bg->transform(), RankMedalSprite(i), {150, 150});
    UiFactory::Rect(medal)->Place({0, 0.5f}, {20, 0}, {150, 150});
    row->rankImg = medal;
    engine::Text* title = W::Title(bg->transform(), "", 44, {430, 60});
    UiFactory::Rect(title)->Place({0, 1}, {185, -18}, {430, 60});
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    row->rankTxt = title;
    // Clear of the reward picture; long messages shrink to fit.
    engine::Text* mission = W::Body(bg->transform(), "", 30, {330, 124});
    UiFactory::Rect(mission)->Place({0, 0}, {185, 10}, {330, 124});
    mission->SetAlignment(engine::TextAnchor::UpperLeft);
    mission->SetBestFit(true, 22, 30);
    row->missionTxt = mission;
    engine::Image* reward = W::Icon(bg->transform(), RewardSprite(i), {130, 130});
    UiFactory::Rect(reward)->Place({1, 0.5f}, {-225, 0}, {130, 130});
    row->rewardImg = reward;
    engine::Image* lock = W::Icon(bg->transform(), "icon_lock", {80, 80});
    UiFactory::Rect(lock)->Place({1, 0.5f}, {-40, 0}, {80, 80});
    row->lockImg = lock;
    engine::Image* tick = W::Icon(bg->transform(), "icon_tick", {90, 90});
    UiFactory::Rect(tick)->Place({1, 0.5f}, {-35, 0}, {90, 90});
    row->checkImg = tick;
    engine::Button* claim = UiFactory::CreateButton(bg->transform(), "Claim", "button_green", "CLAIM", {200, 96}, 38);
    UiFactory::Rect(claim)->Place({1, 0}, {-20, 14}, {200, 96});
    row->claimBtn = claim;
    return row;
}

}  // namespace

std::string RankMedalSprite(int rankIndex) {
    static constexpr std::array<const char*, 10> FILES = {
        "medal_00_newbies",     "medal_01_apprentice", "medal_02_intermediate", "medal_03_master",
        "medal_04_grandmaster", "medal_05_handicraft", "medal_06_woodmagician", "medal_07_virtuoso",
        "medal_08_goldenhand",  "medal_09_legendary"};
    return std::string("ui/medals/") + FILES[static_cast<size_t>(std::clamp(rankIndex, 0, 9))];
}

// ---- RankUpPanel ----

RankUpPanel* RankUpPanel::Build(engine::Transform* canvasParent) {
    engine::GameObject* root = Panel(canvasParent, "RankUpPanel", [](engine::GameObject* go) -> ShowHidable* {
        return go->AddComponent<RankUpPanel>();
    });
    auto* panel = root->GetComponent<RankUpPanel>();
    engine::RectTransform* card = W::Modal(root->transform(), "RANK UP!", {900, 1100});
    engine::Image* burst = W::Icon(card, "sunburst", {620, 620});
    UiFactory::Rect(burst)->Place({0.5f, 1}, {0, -90}, {620, 620});
    engine::Image* medal = W::Icon(card, RankMedalSprite(0), {380, 380});
    UiFactory::Rect(medal)->Place({0.5f, 1}, {0, -210}, {380, 380});
    panel->rankImg = medal;
    engine::Text* msg = W::Body(card, "", 40, {780, 200});
    msg->SetSupportRichText(true);
    UiFactory::Rect(msg)->Place({0.5f, 1}, {0, -690}, {780, 200});
    panel->messageText = msg;
    engine::Button* ok = W::IconButton(card, "OkButton", "button_green", "", "OK", {360, 168}, 60);
    W::AtBottom(UiFactory::Rect(ok), 0, 50, {360, 168});
    panel->okBtn = ok;
    return panel;
}

std::string RankUpPanel::Message(int rankIndex) {
    const size_t r = static_cast<size_t>(std::clamp(rankIndex, 0, 9));
    return "You have completed " + std::to_string(Utility::RANK_THRESHOLD[r]) + " levels and achieved <size=45>" +
           Utility::RANK_TITLES[r] + "</size>";
}

void RankUpPanel::Awake() {
    const engine::Ref<RankUpPanel> self(this);
    if (okBtn)
        okBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnOk();
        });
}

void RankUpPanel::OnEnable() {
    ShowHidable::OnEnable();
    const int r = PrefManager::GetCurrentRankIndex();
    if (rankImg) rankImg->SetSprite(RankMedalSprite(r));
    if (messageText) messageText->SetText(Message(r));
    if (okBtn) okBtn->SetInteractable(true);
    confirming_ = false;
}

void RankUpPanel::OnOk() {
    // A second press while it hides would hand the leaderboard an empty action over the real one.
    if (confirming_) return;
    confirming_ = true;
    AudioManager::ButtonClick();
    if (okBtn) okBtn->SetInteractable(false);
    // The rest of the return sequence runs exactly once, whoever ends up running it.
    auto pending = std::make_shared<std::function<void()>>(std::move(clickYesAction));
    clickYesAction = {};
    auto once = [pending] {
        if (!*pending) return;
        auto action = std::move(*pending);
        *pending = {};
        action();
    };
    Hide(true, [once] {
        if (Utility::IS_LOGGED_IN_GAMES_SERVICE && ShowLeaderboardThen && ShowLeaderboardThen(once)) return;
        once();
    });
}

// ---- ItemRankReward ----

void ItemRankReward::Awake() {
    rankRewardIndex = std::clamp(transform()->GetSiblingIndex(), 0, RankRewardRules::RANKS - 1);
    const engine::Ref<ItemRankReward> self(this);
    if (claimBtn)
        claimBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnClaim();
        });
}

void ItemRankReward::Start() { Refresh(); }

void ItemRankReward::Refresh() {
    const int i = rankRewardIndex;
    if (rankTxt) rankTxt->SetText(Upper(Utility::RANK_TITLES[static_cast<size_t>(i)]));
    if (missionTxt) missionTxt->SetText(RankRewardRules::MissionText(i));
    const auto state = RankRewardRules::StateOf(i);
    const bool on = state != RankRewardRules::State::Locked;
    if (lockImg) lockImg->gameObject()->SetActive(state == RankRewardRules::State::Locked);
    if (checkImg) checkImg->gameObject()->SetActive(state == RankRewardRules::State::Claimed);
    if (claimBtn) claimBtn->gameObject()->SetActive(state == RankRewardRules::State::Claimable);
    if (rewardImg) rewardImg->SetColor(on ? engine::Color::White() : engine::Color(0.35f, 0.3f, 0.28f, 0.6f));
    if (rewardBackgroundImg)
        rewardBackgroundImg->SetColor(on ? engine::Color::White() : engine::Color::Bytes(205, 195, 185));
}

void ItemRankReward::OnClaim() {
    AudioManager::ButtonClick();
    const int i = rankRewardIndex;
    if (!RankRewardRules::Claim(i)) return;
    Refresh();
    const auto& reward = RankRewardRules::REWARDS[static_cast<size_t>(i)];
    if (reward.isDecoration) {
        ShopPurchase::ForceSelect(reward.type, reward.index);  // into the workshop at once
    } else if (ToastMessage* toast = ToastMessage::Instance()) {
        toast->ShowToast(RankRewardRules::FAREWELL_TOAST, std::nullopt, 45, 1.25f);
    }
    const std::string title = Utility::RANK_TITLES[static_cast<size_t>(i)];
    AnalyticsManager::LogEvent(
        "select_content", {RankParameter(), {"screen_name", std::string("ranking")}, {"button_id", title + "_claim"}});
    AnalyticsManager::LogEvent("tarn_unlock_achievement", {{"item_id", std::string(reward.itemId)}});
}

// ---- RankRewardPanel ----

RankRewardPanel* RankRewardPanel::Build(engine::Transform* canvasParent) {
    engine::GameObject* root = Panel(canvasParent, "RankRewardPanel", [](engine::GameObject* go) -> ShowHidable* {
        return go->AddComponent<RankRewardPanel>();
    });
    auto* panel = root->GetComponent<RankRewardPanel>();
    engine::RectTransform* card = W::Modal(root->transform(), "RANK REWARDS", {980, 1560});
    const Vector2 view{920, 1360};
    engine::ScrollRect* scroll =
        UiFactory::CreateScrollView(card, "Rows", view, {view.x, ROW_HEIGHT * RankRewardRules::RANKS + 20}, false);
    UiFactory::Rect(scroll)->Place({0.5f, 1}, {0, -130}, view);
    for (int i = 0; i < RankRewardRules::RANKS; ++i)
        panel->rows[static_cast<size_t>(i)] = BuildRow(scroll->Content()->transform(), i);
    engine::Button* close = UiFactory::CreateButton(card, "Close", "button_close", "", {120, 120});
    UiFactory::Rect(close)->Place({1, 1}, {10, 10}, {120, 120});
    panel->closeBtn = close;
    const engine::Ref<RankRewardPanel> self(panel);
    close->onClick.Add([self] {
        AudioManager::ButtonClick();
        if (auto* s = self.Get()) s->Hide(true);
    });
    return panel;
}

void RankRewardPanel::OnEnable() {
    ShowHidable::OnEnable();
    for (auto& row : rows)
        if (row) row->Refresh();
    AnalyticsManager::LogEvent("screen_view", {{"screen_name", std::string("rank_reward_popup")}});
}

}  // namespace spindle
