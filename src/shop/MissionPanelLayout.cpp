// The mission panel as the home scene places it: the wooden dialog with two
// tabs, a scrolling list of rows per tab and the claim-all button.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/ItemMission.h"
#include "shop/MissionManager.h"
#include "shop/MissionPanel.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

namespace {

constexpr Vector2 CARD{980, 1480};
constexpr float ROW_HEIGHT = 196;

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    engine::Text* t = UiFactory::CreateText(parent, name, text, size, {100, 60}, color, align);
    t->SetFontStyle(engine::FontStyle::Bold);
    return t;
}

engine::Button* Tab(engine::Transform* parent, const std::string& name, const std::string& text, bool active, float x) {
    engine::Button* b =
        UiFactory::CreateButton(parent, name, active ? "tab_active" : "tab_inactive", text, {400, 128}, 42);
    UiFactory::Rect(b)->Place({0.5f, 1}, {x, 0}, {400, 128});
    return b;
}

engine::Image* ProgressBar(engine::Transform* row) {
    engine::Image* frame = UiFactory::CreateImage(row, "ProgressFrame", "progress_frame", {380, 60});
    UiFactory::Rect(frame)->Place({0, 0}, {26, 28}, {380, 60});
    frame->SetRaycastTarget(false);
    engine::Image* fill = UiFactory::CreateImage(frame->transform(), "Fill", "progress_fill", {0, 0});
    UiFactory::Rect(fill)->Stretch(13, 11, 13, 11);
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::OriginHorizontal::Left);
    fill->SetRaycastTarget(false);
    return fill;
}

void BuildRow(engine::Transform* container, MissionType type, int index) {
    engine::Image* bg =
        UiFactory::CreateImage(container, "Row" + std::to_string(index + 1), "panel_inset", {0, ROW_HEIGHT});
    bg->SetRaycastTarget(false);
    engine::Transform* row = bg->transform();
    engine::GameObject* go = bg->gameObject();
    go->SetActive(false);  // wakes with its fields set
    auto* item = go->AddComponent<ItemMission>();
    item->missionType = type;

    engine::Text* desc = Label(row, "Description", "", 42, Palette::Ink());
    UiFactory::Rect(desc)->Place({0, 1}, {30, -24}, {560, 64});
    desc->SetBestFit(true, 28, 42);
    item->description = desc;
    item->progressImg = ProgressBar(row);

    engine::Image* coin = UiFactory::CreateIcon(row, "icon_coin", {60, 60});
    UiFactory::Rect(coin)->Place({0, 0}, {418, 28}, {60, 60});
    engine::Text* reward = Label(row, "Reward", "", 42, Palette::Ink());
    UiFactory::Rect(reward)->Place({0, 0}, {484, 28}, {118, 60});
    reward->SetBestFit(true, 28, 42);
    item->rewardCoinTxt = reward;

    const Vector2 button{220, 128};
    engine::Button* find = UiFactory::CreateButton(row, "Go", "button_blue", "Go", button, 48);
    UiFactory::Rect(find)->Place({1, 0.5f}, {-22, 0}, button);
    item->findBtn = find;
    engine::Button* claim = UiFactory::CreateButton(row, "Claim", "button_green", "Claim", button, 46);
    UiFactory::Rect(claim)->Place({1, 0.5f}, {-22, 0}, button);
    item->claimBtn = claim;

    engine::GameObject* claimed = UiFactory::CreateObject("Claimed", row, button);
    UiFactory::Rect(claimed)->Place({1, 0.5f}, {-22, 0}, button);
    engine::Image* tick = UiFactory::CreateIcon(claimed->transform(), "icon_tick", {84, 84});
    UiFactory::Rect(tick)->Place({0.5f, 1}, {0, 4}, {84, 84});
    engine::Text* done =
        Label(claimed->transform(), "Done", "Claimed", 34, Palette::Ink(), engine::TextAnchor::MiddleCenter);
    UiFactory::Rect(done)->Place({0.5f, 0}, {0, 0}, {220, 44});
    item->claimedObj = claimed;
    go->SetActive(true);
}

// A tab's page: a vertical list of `count` rows in a scroll view.
engine::GameObject* Page(engine::Transform* content, const std::string& name, MissionType type, size_t count,
                         engine::GameObject** container) {
    engine::ScrollRect* scroll = UiFactory::CreateScrollView(content, name, {0, 0}, {0, 0}, false);
    UiFactory::Rect(scroll)->Stretch(0, 190, 0, 150);
    engine::RectTransform* list = scroll->Content();
    auto* layout = list->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->SetAxis(engine::LayoutAxis::Vertical);
    layout->SetSpacing(14);
    layout->SetPadding({6, 10, 6, 6});
    layout->SetControlCrossSize(true);
    layout->SetFitContent(true);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    for (size_t i = 0; i < count; ++i) BuildRow(list, type, static_cast<int>(i));
    layout->Apply();
    *container = list->gameObject();
    return scroll->gameObject();
}

}  // namespace

MissionPanel* MissionPanel::Build(engine::Transform* parent) {
    PanelParts parts;
    auto* panel = PanelKit::CreateDialog<MissionPanel>(parent, "MissionPanel", "Missions", CARD, &parts, false);
    // Below the home's coin counter, where the claimed coins land.
    parts.card->SetAnchoredPosition({0, -70});
    engine::Transform* content = parts.content;
    panel->closeBtn = parts.closeButton;

    panel->activeDailyQuestTitleBtn = Tab(content, "DailyActive", "Daily Quests", true, -210);
    panel->inactiveDailyQuestTitleBtn = Tab(content, "DailyInactive", "Daily Quests", false, -210);
    panel->activeAchievementTitleBtn = Tab(content, "AchievementActive", "Achievements", true, 210);
    panel->inactiveAchievementTitleBtn = Tab(content, "AchievementInactive", "Achievements", false, 210);
    // The active titles are labels, not buttons.
    panel->activeDailyQuestTitleBtn->SetInteractable(false);
    panel->activeAchievementTitleBtn->SetInteractable(false);

    // The rows match the catalogue's lists position for position.
    const MissionManager* manager = MissionManager::Instance();
    const size_t daily = manager ? manager->DailyMissions().size() : 0;
    const size_t achievements = manager ? manager->AchievementMissions().size() : 0;
    engine::GameObject* dailyList = nullptr;
    engine::GameObject* achievementList = nullptr;
    panel->dailyQuestContentObj = Page(content, "DailyPage", MissionType::Daily, daily, &dailyList);
    panel->achievementContentObj =
        Page(content, "AchievementPage", MissionType::Achievement, achievements, &achievementList);
    panel->itemDailyMissionContainerObj = dailyList;
    panel->itemAchievementContainerObj = achievementList;

    engine::Button* all = UiFactory::CreateButton(content, "ClaimAll", "button_green", "Claim all", {520, 150}, 52);
    UiFactory::Rect(all)->Place({0.5f, 0}, {0, -10}, {520, 150});
    panel->completeAllBtn = all;
    panel->activeCompleteAllSprite = engine::LoadUiSprite("button_green");
    panel->inactiveCompleteAllSprite = engine::LoadUiSprite("button_grey");

    engine::Image* hand = UiFactory::CreateIcon(parts.card->transform(), "hand_pointer", {150, 150});
    UiFactory::Rect(hand)->Place({1, 1}, {-60, -330}, {150, 150});
    hand->gameObject()->SetActive(false);
    panel->tutorial = hand->gameObject();
    return panel;
}

}  // namespace spindle
