/*
 * Assembles inactive panel objects and gives them animators. BuildDialog starts from
 * CreatePanelObject, hangs the dim and the card under it, and hands back pointers to the pieces;
 * CreateDialog then adds the panel component to that root and calls Animate. The root stays
 * inactive throughout, so callers can still fill the component's fields before its Awake.
 */
#include "ui/PanelKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

engine::GameObject* PanelKit::CreatePanelObject(engine::Transform* parent, const std::string& name) {
    engine::GameObject* root = UiFactory::CreateObject(name, parent);
    // Hidden before anything is added, so the panel wakes at its first Show.
    root->SetActive(false);
    UiFactory::Rect(root)->Stretch();
    root->AddComponent<engine::CanvasGroup>();
    return root;
}

// An animated Show or Hide waits for layer 0 to reach a state named after its trigger, so
// `controller` needs both "Show" and "Hide" as triggers and as state names; otherwise the wait
// never completes.
void PanelKit::Animate(ShowHidable* panel, std::shared_ptr<const engine::AnimatorController> controller) {
    auto* animator = panel->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    panel->anim = animator;
}

engine::Text* PanelKit::CreateTitle(engine::Transform* parent, const std::string& text, int size, Vector2 box) {
    engine::Text* t = UiFactory::CreateText(parent, "Title", text, size, box, Palette::Cream());
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetOutline(Palette::Outline(), 5);
    t->SetShadow(Palette::Outline().WithAlpha(0.5f), {0, -6});
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Long texts shrink to no less than half the size, in whole numbers: 64 may go down to 32.
    t->SetBestFit(true, size / 2, size);
    return t;
}

PanelParts PanelKit::BuildDialog(engine::Transform* parent, const std::string& name, const std::string& title,
                                 Vector2 cardSize) {
    PanelParts p;
    p.root = CreatePanelObject(parent, name);
    engine::Transform* root = p.root->transform();

    // The dim catches every touch outside the card.
    engine::Image* dim = UiFactory::CreateImage(root, "Dim", "", {0, 0}, Palette::Dim(), 0);
    UiFactory::Rect(dim)->Stretch();

    engine::Image* card = UiFactory::CreateImage(root, "Card", "panel_wood", cardSize);
    p.card = UiFactory::Rect(card);

    // The ribbon follows the card's width up to a cap: a card 860 wide gets 791.2, one 900 wide
    // would get 828 and is held at 820.
    engine::Image* ribbon = UiFactory::CreateImage(card->transform(), "Ribbon", "ribbon_banner",
                                                   {std::min(cardSize.x * 0.92f, 820.0f), 200});
    ribbon->SetRaycastTarget(false);
    UiFactory::Rect(ribbon)->Place({0.5f, 1}, {0, 92}, UiFactory::Rect(ribbon)->SizeDelta());
    p.title = CreateTitle(ribbon->transform(), title, 64, {0, 0});
    // Inside the ribbon's face (its content insets, slices notes).
    UiFactory::Rect(p.title)->Stretch(150, 70, 150, 36);

    p.closeButton = UiFactory::CreateButton(card->transform(), "Close", "button_close", "", {128, 136});
    UiFactory::Rect(p.closeButton)->Place({1, 1}, {26, 30}, {128, 136});

    // The insets below run left, bottom, right, top, so an 860 x 780 card leaves a content area of
    // 732 x 574.
    engine::GameObject* content = UiFactory::CreateObject("Content", card->transform());
    p.content = UiFactory::Rect(content);
    // Inside the frame (44 px rim) and below the ribbon.
    p.content->Stretch(64, 76, 64, 130);
    return p;
}

}  // namespace spindle
