#include "shop/HomeTutorials.h"

#include <algorithm>

#include "data/HiltCatalog.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shop/ShopAnalytics.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopPurchase.h"
#include "ui/PanelKit.h"
#include "ui/TutorialPanel.h"

namespace spindle {

namespace {

constexpr int CURTAINS_CHECKED = 14;

engine::Canvas* CanvasOf(TutorialPanel* p) { return p ? p->GetComponent<engine::Canvas>() : nullptr; }

bool ProductDone() { return PrefManager::CurrentLevel() - 1 > 0; }

TutorialPanel* Pointer(engine::GameObject* parent, const std::string& name, engine::Transform* target) {
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas(name, HomeTutorials::BASE_ORDER);
    canvas->transform()->SetParent(parent->transform(), false);
    auto* panel = canvas->gameObject()->AddComponent<TutorialPanel>();
    engine::Image* dim =
        engine::UiFactory::CreateImage(canvas->transform(), "Dim", "", {0, 0}, Palette::Dim().WithAlpha(0.35f), 0);
    engine::UiFactory::Rect(dim)->Stretch();
    dim->SetRaycastTarget(false);
    engine::Image* hand = engine::UiFactory::CreateIcon(canvas->transform(), "hand_pointer", {170, 170});
    if (target) hand->transform()->SetPosition(target->Position());
    engine::UiFactory::Rect(hand)->SetAnchoredPosition(engine::UiFactory::Rect(hand)->AnchoredPosition() +
                                                       engine::Vector2(50, 90));
    panel->bgImgObj = dim->gameObject();
    panel->handImgObj = hand->gameObject();
    panel->EnableTutorial(false);
    return panel;
}

}  // namespace

bool HomeTutorials::OwnsAnyDecoration() const {
    const ShopCatalog& c = ShopCatalog::Default();
    const int tables = tableCount > 0 ? tableCount : c.Count(ItemShopType::TABLE);
    const int flowers = flowerCount > 0 ? flowerCount : c.Count(ItemShopType::FLOWER);
    const int toys = toyCount > 0 ? toyCount : c.Count(ItemShopType::TOY);
    for (int i = 1; i < tables; ++i)
        if (ShopPurchase::IsOwned(ItemShopType::TABLE, i)) return true;
    for (int i = 1; i <= CURTAINS_CHECKED; ++i)
        if (ShopPurchase::IsOwned(ItemShopType::CURTAIN, i)) return true;
    for (int i = 1; i < flowers; ++i)
        if (ShopPurchase::IsOwned(ItemShopType::FLOWER, i)) return true;
    for (int i = 1; i < toys; ++i)
        if (ShopPurchase::IsOwned(ItemShopType::TOY, i)) return true;
    return false;
}

bool HomeTutorials::OwnsAnyHilt() {
    for (int i = 0; i < HiltCatalog::HILTS_COUNT; ++i)
        if (PrefManager::GetBool(ShopKeys::IsOwnedHilt(i), false)) return true;
    return false;
}

int HomeTutorials::GetMaxOrderTutorial() const {
    int order = 0;
    for (TutorialPanel* p : {shopBtnTutorial.Get(), hiltShopBtnTutorial.Get(), missionBtnTutorial.Get()})
        if (engine::Canvas* c = CanvasOf(p)) order = std::max(order, c->SortingOrder());
    return order;
}

void HomeTutorials::Raise(TutorialPanel* pointer) const {
    if (!pointer) return;
    if (engine::Canvas* c = CanvasOf(pointer)) c->SetSortingOrder(GetMaxOrderTutorial() + 1);
    pointer->EnableTutorial(true);
}

void HomeTutorials::HidePointer(TutorialPanel* pointer) {
    if (!pointer) return;
    pointer->EnableTutorial(false);
    if (engine::Canvas* c = CanvasOf(pointer)) c->SetSortingOrder(BASE_ORDER);
}

void HomeTutorials::ShowShopTutorial() {
    if (!ProductDone() || PrefManager::IsDoneShopTutorial()) return;
    if (!OwnsAnyDecoration()) {
        Raise(shopBtnTutorial.Get());
        Utility::IS_SHOWING_SHOP_TUTORIAL = true;
        ShopAnalytics::Tutorial("tarn_tutorial_begin", "shop");
    }
    PrefManager::SetIsDoneShopTutorial(true);
}

void HomeTutorials::ShowHiltTutorial() {
    if (!ProductDone() || PrefManager::IsDoneHiltTutorial()) return;
    if (!OwnsAnyHilt()) {
        Raise(hiltShopBtnTutorial.Get());
        Utility::IS_SHOWING_HILT_TUTORIAL = true;
        ShopAnalytics::Tutorial("tarn_tutorial_begin", "buy_skin");
    }
    PrefManager::SetIsDoneHiltTutorial(true);
}

void HomeTutorials::ShowMissionTutorial() {
    if (!ProductDone() || PrefManager::IsDoneMissionTutorial()) return;
    Raise(missionBtnTutorial.Get());
    Utility::IS_SHOWING_MISSION_TUTORIAL = true;
    PrefManager::SetIsDoneMissionTutorial(true);
    ShopAnalytics::Tutorial("tarn_tutorial_begin", "mission");
}

void HomeTutorials::ShowTutorials() {
    ShowShopTutorial();
    if (!Utility::IS_SHOWING_SHOP_TUTORIAL && !Utility::IS_SHOWING_MISSION_TUTORIAL) ShowHiltTutorial();
    if (!Utility::IS_SHOWING_HILT_TUTORIAL && !Utility::IS_SHOWING_SHOP_TUTORIAL) ShowMissionTutorial();
}

HomeTutorials* HomeTutorials::Build(engine::GameObject* parent, engine::Transform* shopBtn,
                                    engine::Transform* hiltShopBtn, engine::Transform* missionBtn) {
    auto* t = parent->AddComponent<HomeTutorials>();
    t->shopBtnTutorial = Pointer(parent, "ShopBtnTutorial", shopBtn);
    t->hiltShopBtnTutorial = Pointer(parent, "HiltShopBtnTutorial", hiltShopBtn);
    t->missionBtnTutorial = Pointer(parent, "MissionBtnTutorial", missionBtn);
    return t;
}

}  // namespace spindle
