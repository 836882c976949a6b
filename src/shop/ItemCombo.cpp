#include "shop/ItemCombo.h"

#include <array>

#include "data/PrefManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "shop/ComboManager.h"
#include "shop/HiltPurchase.h"
#include "shop/ShopAnalytics.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopPurchase.h"
#include "data/HiltCatalog.h"
#include "ui/AudioManager.h"
#include "ui/PanelKit.h"

namespace spindle {

using engine::Transform;
using engine::UiFactory;
using engine::Vector2;

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

bool ItemCombo::IsComboUsing() const { return ComboManager::UsingComboId() == comboId; }

void ItemCombo::Awake() {
    Show(useBtn.Get(), false);
    Show(effectImg.Get(), false);
    Show(checkImg.Get(), false);
    Show(comboImg.Get(), false);
    Show(comboContainerObj.Get(), false);
    engine::Ref<ItemCombo> self(this);
    selectedToken_ = onComboChanged.Add([self](const std::string& id) {
        if (self) self->ChangeSelectedCombo(id);
    });
    usingToken_ = onUsingComboChanged.Add([self](const std::string& id) {
        if (self) self->ChangeUsingCombo(id);
    });
    comboData = ComboManager::GetComboDataById(comboId);
    if (selectBtn)
        selectBtn->onClick.Add([self] {
            if (self) self->OnClickSelectBtn();
        });
    if (useBtn)
        useBtn->onClick.Add([self] {
            if (self) self->OnClickUseBtn();
        });
}

void ItemCombo::OnDestroy() {
    onComboChanged.Remove(selectedToken_);
    onUsingComboChanged.Remove(usingToken_);
}

void ItemCombo::Start() {
    if (giftImg && giftOpenSprite) giftImg->SetSprite(giftOpenSprite);
    Show(checkImg.Get(), IsComboUsing());
    if (transform()->GetSiblingIndex() == 0) {
        Show(comboContainerObj.Get(), true);
        if (selectBtnImg && selectedSelectBtnSprite) selectBtnImg->SetSprite(selectedSelectBtnSprite);
        UpdateUI();
    }
}

void ItemCombo::OnEnable() {
    Show(effectImg.Get(), false);
    if (giftImg && giftOpenSprite) giftImg->SetSprite(giftOpenSprite);
    Show(checkImg.Get(), IsComboUsing());
    if (comboContainerObj && comboContainerObj->ActiveSelf()) {
        Show(comboImg.Get(), true);
        Show(useBtn.Get(), !IsComboUsing());
    }
}

void ItemCombo::UpdateUI() {
    Show(effectImg.Get(), false);
    if (giftImg && giftOpenSprite) giftImg->SetSprite(giftOpenSprite);
    Show(comboImg.Get(), true);
    const bool using_ = IsComboUsing();
    Show(checkImg.Get(), using_);
    Show(useBtn.Get(), !using_);
}

void ItemCombo::OnClickSelectBtn() {
    if (comboContainerObj && comboContainerObj->ActiveSelf()) return;
    AudioManager::ButtonClick();
    onComboChanged.Invoke(comboId);
    ShopAnalytics::SelectContent("shop", "combo_" + std::to_string(transform()->GetSiblingIndex() + 1));
}

void ItemCombo::ChangeSelectedCombo(const std::string& id) {
    const bool mine = id == comboId;
    Show(comboContainerObj.Get(), mine);
    if (selectBtnImg) {
        const auto& sprite = mine ? selectedSelectBtnSprite : normalSelectBtnSprite;
        if (sprite) selectBtnImg->SetSprite(sprite);
    }
    if (mine) UpdateUI();
}

void ItemCombo::ChangeUsingCombo(const std::string& id) { Show(checkImg.Get(), id == comboId); }

void ItemCombo::OnClickUseBtn() {
    AudioManager::ButtonClick();
    UseCombo();
}

void ItemCombo::UseCombo() {
    Show(useBtn.Get(), false);
    Show(checkImg.Get(), true);
    onUsingComboChanged.Invoke(comboId);
    comboData.UseCombo();
    for (const ComboData::ItemData& item : comboData.ItemDataList) ChangeDecoration(item.Type, item.Index, true, true);
    HiltPurchase::OnUsedHiltChange.Invoke(comboData.HiltIndex);
}

void ItemCombo::ChangeDecoration(ItemShopType type, int index, bool, bool) {
    // The choice is already stored by UseCombo: show it and tell the cards.
    ShopPurchase::ForceSelect(type, index);
}

}  // namespace spindle

namespace spindle {

namespace {

constexpr std::array<const char*, 3> SET_NAMES = {"Spider set", "Orient set", "Dragon set"};

// The bundle's pieces laid out as a little workshop: curtain behind, table,
// flower pot and toy on it, the hilt beside.
void Pieces(Transform* parent, const ComboData& combo) {
    const ShopCatalog& c = ShopCatalog::Default();
    auto image = [&](ItemShopType t) {
        for (const auto& item : combo.ItemDataList)
            if (item.Type == t)
                if (const ShopItemData* d = c.Find(t, item.Index)) return d->image;
        return std::string();
    };
    engine::Image* bg = UiFactory::CreateImage(parent, "Pieces", "panel_inset", {900, 560});
    UiFactory::Rect(bg)->Place({0.5f, 1}, {0, -10}, {900, 560});
    bg->SetRaycastTarget(false);
    Transform* b = bg->transform();
    const std::string curtain = image(ItemShopType::CURTAIN);
    for (float x : {-250.0f, 250.0f}) {
        engine::Image* panel = UiFactory::CreateIcon(b, curtain, {150, 330});
        UiFactory::Rect(panel)->Place({0.5f, 1}, {x, -20}, {150, 330});
    }
    engine::Image* table = UiFactory::CreateIcon(b, image(ItemShopType::TABLE), {620, 370});
    UiFactory::Rect(table)->Place({0.5f, 0}, {-40, 20}, {620, 370});
    engine::Image* flower = UiFactory::CreateIcon(b, image(ItemShopType::FLOWER), {150, 215});
    UiFactory::Rect(flower)->Place({0.5f, 0}, {-220, 232}, {150, 215});
    engine::Image* toy = UiFactory::CreateIcon(b, image(ItemShopType::TOY), {170, 170});
    UiFactory::Rect(toy)->Place({0.5f, 0}, {60, 236}, {170, 170});
    if (const HiltEntry* h = HiltCatalog::Default().ForSkin(combo.HiltIndex)) {
        engine::Image* hilt = UiFactory::CreateIcon(b, h->image, {80, 260});
        UiFactory::Rect(hilt)->Place({1, 0}, {-60, 40}, {80, 260});
        hilt->transform()->SetLocalRotation(engine::Euler(0, 0, -20));
    }
}

ItemCombo* Card(Transform* content, const ComboData& combo, int slot) {
    engine::GameObject* root = UiFactory::CreateObject("Combo_" + std::to_string(slot + 1), content, {980, 900});
    UiFactory::Rect(root)->Stretch();
    Transform* r = root->transform();
    engine::Button* select = UiFactory::CreateButton(r, "Select", "tab_inactive", "", {300, 130});
    UiFactory::Rect(select)->Place({0.5f, 1}, {(slot - 1) * 320.0f, -10}, {300, 130});
    engine::Image* gift = UiFactory::CreateIcon(select->transform(), "icon_gift", {80, 80});
    UiFactory::Rect(gift)->Place({0, 0.5f}, {20, 4}, {80, 80});
    engine::Text* name = UiFactory::CreateText(select->transform(), "Name", SET_NAMES[static_cast<size_t>(slot)], 34,
                                               {190, 100}, Palette::Ink());
    name->SetFontStyle(engine::FontStyle::Bold);
    UiFactory::Rect(name)->Place({1, 0.5f}, {-10, 4}, {190, 100});
    engine::Image* check = UiFactory::CreateIcon(select->transform(), "icon_tick", {70, 70});
    UiFactory::Rect(check)->Place({1, 1}, {16, 16}, {70, 70});

    engine::GameObject* detail = UiFactory::CreateObject("Detail", r, {980, 740});
    UiFactory::Rect(detail)->Place({0.5f, 0}, {0, 0}, {980, 740});
    Pieces(detail->transform(), combo);
    // The in-use plate lies under the use button and shows once the button is gone.
    engine::Image* inUse = UiFactory::CreateImage(detail->transform(), "InUse", "panel_inset", {420, 140});
    UiFactory::Rect(inUse)->Place({0.5f, 0}, {0, 14}, {420, 140});
    engine::Text* label = UiFactory::CreateText(inUse->transform(), "Label", "In use", 52, {300, 120}, Palette::Ink());
    label->SetFontStyle(engine::FontStyle::Bold);
    engine::Button* use = UiFactory::CreateButton(detail->transform(), "Use", "button_green", "Use", {420, 140}, 56);
    UiFactory::Rect(use)->Place({0.5f, 0}, {0, 14}, {420, 140});

    root->SetActive(false);
    auto* card = root->AddComponent<ItemCombo>();
    card->comboId = combo.ComboId;
    card->selectBtn = select;
    card->selectBtnImg = select->GetComponent<engine::Image>();
    card->normalSelectBtnSprite = engine::LoadUiSprite("tab_inactive");
    card->selectedSelectBtnSprite = engine::LoadUiSprite("tab_active");
    card->giftImg = gift;
    card->giftOpenSprite = engine::LoadUiSprite("icon_gift");
    card->comboContainerObj = detail;
    card->comboImg = detail->transform()->Find("Pieces")->gameObject()->GetComponent<engine::Image>();
    card->checkImg = check->gameObject();
    card->useBtn = use;
    root->SetActive(true);
    return card;
}

}  // namespace

void ItemCombo::BuildTab(Transform* content) {
    const auto& bundles = ComboManager::Bundles();
    for (size_t i = 0; i < bundles.size(); ++i) Card(content, bundles[i], static_cast<int>(i));
}

}  // namespace spindle
