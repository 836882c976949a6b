// The leaderboard and the name editor as the home scene places them.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiParticles.h"
#include "shop/EditUsernamePanel.h"
#include "shop/ItemLeaderboard.h"
#include "shop/LeaderboardPanel.h"
#include "ui/EffectRotation.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

namespace {

constexpr Vector2 CARD{980, 1560};
constexpr float ROW_HEIGHT = 132;
constexpr const char* MEDALS[] = {"medal_00_newbies",      "medal_01_apprentice",  "medal_02_intermediate",
                                  "medal_03_master",       "medal_04_grandmaster", "medal_05_handicraft",
                                  "medal_06_woodmagician", "medal_07_virtuoso",    "medal_08_goldenhand",
                                  "medal_09_legendary"};

std::vector<std::shared_ptr<engine::Sprite>> RankSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (const char* m : MEDALS) out.push_back(engine::LoadUiSprite(std::string("ui/medals/") + m));
    return out;
}

ItemLeaderboard* BuildRow(engine::Transform* parent, const std::string& name) {
    engine::Image* bg = UiFactory::CreateImage(parent, name, "panel_inset", {852, ROW_HEIGHT});
    bg->SetRaycastTarget(false);
    engine::GameObject* go = bg->gameObject();
    engine::Transform* row = bg->transform();
    auto* item = go->AddComponent<ItemLeaderboard>();
    item->bgImg = bg;
    item->bgSpriteNormal = engine::LoadUiSprite("panel_inset");
    item->bgSpriteRank1 = item->bgSpriteRank2 = item->bgSpriteRank3 = engine::LoadUiSprite("panel_light");

    // The player's highlight: a warm glow, a turning sunburst behind the medal, a star.
    engine::Image* glow = UiFactory::CreateImage(row, "Glow", "", {0, 0}, Palette::Accent().WithAlpha(0.45f), 26);
    UiFactory::Rect(glow)->Stretch(-8, -8, -8, -8);
    glow->transform()->SetSiblingIndex(0);
    item->effect1 = glow->gameObject();
    engine::Image* burst = UiFactory::CreateIcon(row, "sunburst", {170, 170});
    UiFactory::Rect(burst)->Place({0, 0.5f}, {120, 0}, {170, 170});
    burst->gameObject()->AddComponent<EffectRotation>()->speed = 40;
    item->effect2 = burst->gameObject();

    engine::Image* ordinal = UiFactory::CreateIcon(row, "ui/leaderboard/ordinal_plain", {96, 96});
    UiFactory::Rect(ordinal)->Place({0, 0.5f}, {20, 0}, {96, 96});
    item->ordinalNumberImg = ordinal;
    item->ordinalNumberSpriteNormal = engine::LoadUiSprite("ui/leaderboard/ordinal_plain");
    item->ordinalNumberSpriteRank1 = engine::LoadUiSprite("ui/leaderboard/ordinal_gold");
    item->ordinalNumberSpriteRank2 = engine::LoadUiSprite("ui/leaderboard/ordinal_silver");
    item->ordinalNumberSpriteRank3 = engine::LoadUiSprite("ui/leaderboard/ordinal_bronze");
    engine::Text* number = UiFactory::CreateText(ordinal->transform(), "Rank", "", 40, {96, 70}, Palette::Ink());
    number->SetFontStyle(engine::FontStyle::Bold);
    number->SetBestFit(true, 22, 40);
    item->ordinalNumberTxt = number;

    engine::Image* medal = UiFactory::CreateIcon(row, "ui/medals/medal_00_newbies", {110, 110});
    UiFactory::Rect(medal)->Place({0, 0.5f}, {150, 0}, {110, 110});
    item->medalImg = medal;
    item->rankSprites = RankSprites();

    engine::Text* label =
        UiFactory::CreateText(row, "Name", "", 44, {470, 80}, Palette::Ink(), engine::TextAnchor::MiddleLeft);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetBestFit(true, 26, 44);
    UiFactory::Rect(label)->Place({0, 0.5f}, {290, 0}, {470, 80});
    item->nameTxt = label;
    engine::Image* star = UiFactory::CreateIcon(row, "icon_star", {70, 70});
    UiFactory::Rect(star)->Place({1, 0.5f}, {-24, 0}, {70, 70});
    item->effect3 = star->gameObject();
    for (const auto& fx : {item->effect1, item->effect2, item->effect3}) fx->SetActive(false);
    return item;
}

engine::ParticleSystem* Confetti(engine::Transform* parent) {
    engine::GameObject* fx = UiFactory::CreateObject("Confetti", parent, {900, 10});
    UiFactory::Rect(fx)->Place({0.5f, 1}, {0, 40}, {900, 10});
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;  // only after a score report
    ps->rateOverTime = 70;
    ps->startLifetime = engine::RandomRange(2.0f, 3.0f);
    ps->startSpeed = engine::RandomRange(80.0f, 260.0f);
    ps->startSize = engine::RandomRange(18.0f, 34.0f);
    ps->angle = 160;
    ps->radius = 420;
    ps->gravityModifier = 3;
    ps->startColor = engine::Color::Bytes(255, 90, 90);
    ps->startColorMax = engine::Color::Bytes(120, 200, 255);
    fx->AddComponent<engine::UiParticles>()->SetSprite(engine::LoadUiSprite("play/particles/sparkle"));
    return ps;
}

}  // namespace

static EditUsernamePanel* BuildEditUsernamePanel(engine::Transform* parent) {
    PanelParts parts;
    auto* panel =
        PanelKit::CreateDialog<EditUsernamePanel>(parent, "EditUsernamePanel", "Your name", {880, 700}, &parts, false);
    engine::Text* hint =
        UiFactory::CreateText(parts.content, "Hint", "The name on your leaderboard row", 38, {700, 60}, Palette::Ink());
    UiFactory::Rect(hint)->Place({0.5f, 1}, {0, -20}, {700, 60});
    engine::InputField* field = UiFactory::CreateInputField(parts.content, "Name", {700, 130}, "Your name");
    UiFactory::Rect(field)->Place({0.5f, 1}, {0, -110}, {700, 130});
    field->SetCharacterLimit(EditUsernamePanel::MAX_NAME_LENGTH * 4);  // bytes; the check counts characters
    panel->nameInputField = field;
    engine::Button* done = UiFactory::CreateButton(parts.content, "Done", "button_green", "Done", {420, 150}, 52);
    UiFactory::Rect(done)->Place({0.5f, 0}, {0, 10}, {420, 150});
    panel->doneBtn = done;
    panel->closeBtn = parts.closeButton;
    return panel;
}

LeaderboardPanel* LeaderboardPanel::Build(engine::Transform* parent, int rows) {
    PanelParts parts;
    auto* panel =
        PanelKit::CreateDialog<LeaderboardPanel>(parent, "LeaderboardPanel", "Leaderboard", CARD, &parts, false);
    engine::Transform* content = parts.content;
    panel->closeBtn = parts.closeButton;
    // Below the home's coin counter.
    parts.card->SetAnchoredPosition({0, -70});

    engine::GameObject* title = UiFactory::CreateObject("Trophy", content, {10, 10});
    UiFactory::Rect(title)->Place({0.5f, 1}, {0, -80}, {10, 10});
    title->transform()->SetLocalScale(engine::Vector3(1.1f));
    auto* skeleton = title->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetUseCanvas(true);
    skeleton->LoadSkeleton("leaderboard_title");
    panel->leaderboardSkeleton = skeleton;

    engine::Image* spinner = UiFactory::CreateImage(content, "Loading", "spinner", {128, 128});
    spinner->SetType(engine::ImageType::Simple);
    spinner->gameObject()->AddComponent<EffectRotation>()->speed = -240;
    panel->loadingObj = spinner->gameObject();

    engine::GameObject* success = UiFactory::CreateObject("Board", content);
    UiFactory::Rect(success)->Stretch(0, 0, 0, 170);
    panel->fetchDataSuccessContainerObj = success;
    engine::GameObject* holder = UiFactory::CreateObject("List", success->transform());
    UiFactory::Rect(holder)->Stretch();
    panel->contentContainerObj = holder;

    engine::ScrollRect* scroll = UiFactory::CreateScrollView(holder->transform(), "Scroll", {852, 900}, {0, 0}, false);
    UiFactory::Rect(scroll)->Place({0.5f, 1}, {0, 0}, {852, 900});
    scroll->SetMovementType(engine::MovementType::Clamped);
    engine::RectTransform* list = scroll->Content();
    auto* layout = list->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->SetAxis(engine::LayoutAxis::Vertical);
    layout->SetSpacing(12);
    layout->SetPadding({0, 8, 0, 8});
    layout->SetControlCrossSize(true);
    layout->SetFitContent(true);
    for (int i = 0; i < rows; ++i) BuildRow(list, "Row" + std::to_string(i + 1));
    panel->scrollRect = scroll;
    panel->contentRectTransform = list;
    panel->normalHeightScrollRect = 840;
    panel->heightScrollRectWhenPlayerInTopRank = 1000;

    engine::GameObject* mine = UiFactory::CreateObject("PlayerRow", holder->transform(), {852, ROW_HEIGHT});
    UiFactory::Rect(mine)->Place({0.5f, 0}, {0, 184}, {852, ROW_HEIGHT});
    panel->playerItem = BuildRow(mine->transform(), "Player");
    panel->playerContainerObj = mine;

    engine::Button* edit = UiFactory::CreateButton(content, "EditName", "button_blue", "Edit name", {380, 150}, 46);
    UiFactory::Rect(edit)->Place({0, 0}, {20, 10}, {380, 150});
    panel->editNameBtn = edit;
    engine::Button* go = UiFactory::CreateButton(content, "Continue", "button_green", "Continue", {380, 150}, 46);
    UiFactory::Rect(go)->Place({1, 0}, {-20, 10}, {380, 150});
    panel->continueBtn = go;
    panel->confettiParticleSystem = Confetti(parts.card->transform());

    auto* editor = BuildEditUsernamePanel(parent);
    editor->leaderboardPanel = panel;
    panel->editUsernamePanel = editor;
    return panel;
}

}  // namespace spindle
