/*
 * Builds the panel's colour and marker cards and carries a choice from a card to the painting
 * stage. A click on an owned card invokes the change event at once; on a locked card it first asks
 * for a reward ad and invokes the event when the reward is granted. Every listening card gets the
 * event: the one whose index matches shows its tick and passes its colour or marker to the stage,
 * and the others clear theirs. The default choice takes the same path one frame after the panel is
 * enabled.
 */
#include "engine/render/AssetDatabase.h"
#include "play/PaintingToolPanel.h"

#include <string>

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "play/ColorPaintingState.h"
#include "play/ColorTable.h"
#include "play/GameManager.h"
#include "play/MarkerTable.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/AudioManager.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

namespace {
AnalyticsManager::Parameter P(const char* n, const std::string& v) { return {n, v}; }
// Looked up on each use instead of being stored, so a card can't hold on to a stage that has
// ended. Callers must handle null.
ColorPaintingState* Painting() {
    auto* gm = GameManager::Instance();
    return gm ? gm->CurrentAs<ColorPaintingState>() : nullptr;
}
engine::SpriteFrame FrameOf(const engine::Texture* tex) {
    engine::SpriteFrame f;
    if (!tex) return f;
    f.texture = tex;
    f.size = {static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    return f;
}
engine::Image* Badge(engine::Transform* parent, const std::string& sprite, Vector2 anchor, Vector2 size) {
    engine::Image* i = UiFactory::CreateIcon(parent, sprite, size);
    UiFactory::Rect(i)->Place(anchor, {0, 0}, size);
    return i;
}
void AddItem(engine::Transform* row, PaintingToolItem::Kind kind, int i, const engine::Texture* picture, Vector2 size,
             bool free) {
    engine::Button* b = UiFactory::CreateButton(row, "Item" + std::to_string(i), "panel_card", "", size);
    // Cards step by their width plus a gap of 10: item 3 sits at x = 330 in the colour row (width
    // 100) and at 570 in the marker row (width 180).
    UiFactory::Rect(b)->Place({0, 0.5f}, {i * (size.x + 10.0f), 0}, size);
    engine::Image* pic = UiFactory::CreateImage(b->transform(), "Picture", "", size * 0.82f);
    pic->SetType(engine::ImageType::Simple);
    pic->SetPreserveAspect(true);
    // Otherwise the picture, which lies over the button, could take the press itself.
    pic->SetRaycastTarget(false);
    pic->SetSprite(FrameOf(picture));
    // Awake finds the badges by child position, so the order picture, tick, ad must be kept.
    Badge(b->transform(), "icon_tick", {1, 1}, {40, 40});
    Badge(b->transform(), "icon_ad", {0, 1}, {44, 44});
    auto* item = b->gameObject()->AddComponent<PaintingToolItem>();
    // Awake reads isFree to set the ad badge, and the kind and index decide what a choice means,
    // so all three must be set before the card wakes.
    item->kind = kind;
    item->index = i;
    item->isFree = free;
}
}  // namespace

PaintingToolPanel* PaintingToolPanel::Build(engine::Transform* parent) {
    engine::GameObject* panelGo = UiFactory::CreateObject("PaintingToolPanel", parent, {1040, 300});
    UiFactory::Rect(panelGo)->Place({0.5f, 0}, {0, 30}, {1040, 300});
    engine::Image* bg = UiFactory::CreateImage(panelGo->transform(), "Panel", "panel_wood", {1040, 300});
    UiFactory::Rect(bg)->Stretch();

    const ColorTable& colors = ColorTable::Default();
    engine::GameObject* colorRow = UiFactory::CreateObject("Colors", panelGo->transform(), {1000, 110});
    UiFactory::Rect(colorRow)->Place({0, 1}, {24, -20}, {1000, 110});
    // Nine cards take 8 * 110 + 100 = 980 of the row's 1000 units; a tenth would run past its end.
    const int nColors = std::min(colors.Count(), 9);
    for (int i = 0; i < nColors; ++i) {
        const ColorInfo* info = colors.GetColorInfo(i);
        // Ownership is stored by index, not by name, under the key OnClicked writes. Reordering
        // the table would therefore move a player's unlocks to other entries.
        const bool owned =
            info->isFree || PrefManager::GetBool(PrefManager::KEY_IS_OWNED_COLOR + std::to_string(i), false);
        AddItem(colorRow->transform(), PaintingToolItem::Kind::Color, i, info->texture.get(), {100, 100}, owned);
    }
    const MarkerTable& markers = MarkerTable::Default();
    engine::GameObject* markerRow = UiFactory::CreateObject("Markers", panelGo->transform(), {1000, 140});
    UiFactory::Rect(markerRow)->Place({0, 0}, {24, 16}, {1000, 140});
    for (int i = 0; i < markers.Count(); ++i) {
        const MarkerInfo* info = markers.GetMarkerInfo(i);
        const bool owned =
            info->isFree || PrefManager::GetBool(PrefManager::KEY_IS_OWNED_MARKER + std::to_string(i), false);
        auto tex = engine::AssetDatabase::LoadTexture(info->image);
        AddItem(markerRow->transform(), PaintingToolItem::Kind::Marker, i, tex.get(), {180, 130}, owned);
    }
    return panelGo->AddComponent<PaintingToolPanel>();
}

// This runs on every enable, so showing the panel again also resets the choice to the defaults.
void PaintingToolPanel::OnEnable() { StartRoutine(DefaultsNextFrame()); }

engine::Routine PaintingToolPanel::DefaultsNextFrame() {
    // The items below wake after this panel; choose once they listen.
    co_await engine::NextFrame();
    InitDefaultMarker();
}

// Uses the same events as a click but bypasses the ownership test in OnClicked, so the default
// cards are chosen whether or not they are owned.
void PaintingToolPanel::InitDefaultMarker() {
    PaintingToolItem::ColorChanged.Invoke(DEFAULT_COLOR_INDEX);
    PaintingToolItem::MarkerChanged.Invoke(DEFAULT_MARKER_INDEX);
}

void PaintingToolItem::Awake() {
    auto child = [&](size_t i) -> engine::Image* {
        engine::Transform* c = transform()->GetChild(i);
        return c ? c->gameObject()->GetComponent<engine::Image>() : nullptr;
    };
    checkImg = child(1);
    adsImg = child(2);
    // No card starts ticked; the first matching change event shows the tick.
    if (checkImg) checkImg->gameObject()->SetActive(false);
    if (adsImg) adsImg->gameObject()->SetActive(!isFree);
    engine::Ref<PaintingToolItem> self(this);
    // Only an index arrives here, so colours and markers need separate events: otherwise choosing
    // colour 1 would also choose marker 1.
    listener = Changed().Add([self](int idx) {
        if (auto* s = self.Get()) s->OnChanged(idx);
    });
    if (auto* b = GetComponent<engine::Button>())
        b->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnClicked();
        });
}

void PaintingToolItem::OnDestroy() { Changed().Remove(listener); }

bool PaintingToolItem::TickShown() const { return checkImg && checkImg->gameObject()->ActiveSelf(); }

std::string PaintingToolItem::Id() const {
    // Analytics ids count from one while the preference keys count from zero: the colour at index
    // 2 is logged as "color_3" but stored under a key ending in 2.
    return std::string(kind == Kind::Color ? "color_" : "brush_") + std::to_string(index + 1);
}

void PaintingToolItem::OnClicked() {
    AudioManager::ButtonClick();
    ColorPaintingState* stage = Painting();
    // Marker clicks are dropped during a marker swap, before any ad or log entry; colour clicks
    // still go through.
    if (!stage || (kind == Kind::Marker && stage->IsReplacingMarker())) return;
    const std::string id = Id();
    if (isFree) {
        Changed().Invoke(index);
    } else if (auto* ads = AdsManager::Instance()) {
        engine::Ref<PaintingToolItem> self(this);
        // The callbacks may run after the card is gone, so they capture the id by value and reach
        // the card only through the Ref.
        ads->ShowRewardAd(
            [id] {
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardShow,
                                           {RankParameter(), P("reward_id", id), P("screen_name", "step_4")});
            },
            [self, id] {
                PaintingToolItem* s = self.Get();
                if (!s) return;
                const char* key =
                    s->kind == Kind::Color ? PrefManager::KEY_IS_OWNED_COLOR : PrefManager::KEY_IS_OWNED_MARKER;
                // The saved flag unlocks the card the next time Build runs, and isFree unlocks it
                // for this panel, so later clicks skip the ad. The event then chooses the card
                // just as a free click would.
                PrefManager::SetBool(key + std::to_string(s->index), true);
                s->isFree = true;
                s->Changed().Invoke(s->index);
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardComplete,
                                           {RankParameter(), P("reward_id", id), P("screen_name", "step_4")});
            });
    }
    // Logs each click that passed the test above, whether the card was free, an ad was requested
    // or there is no ads manager. It doesn't wait for the reward.
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), P("screen_name", "step_4"), P("button_id", id)});
}

void PaintingToolItem::OnChanged(int idx) {
    if (idx != index) {
        if (checkImg) checkImg->gameObject()->SetActive(false);
        return;
    }
    if (checkImg) checkImg->gameObject()->SetActive(true);
    // A card that has just been unlocked still shows the ad badge from Awake, so it is hidden
    // here.
    if (adsImg) adsImg->gameObject()->SetActive(false);
    Choose();
}

void PaintingToolItem::Choose() {
    ColorPaintingState* stage = Painting();
    // The tick has already moved by now, so without a painting stage the panel shows a choice that
    // no stage received.
    if (!stage) return;
    if (kind == Kind::Color) {
        if (const ColorInfo* info = ColorTable::Default().GetColorInfo(index))
            stage->ChangePainterColor(info->startColor, info->endColor);
    } else if (const MarkerInfo* info = MarkerTable::Default().GetMarkerInfo(index)) {
        stage->ChangeMarker(info->markerTemplate, info->markerSize);
    }
}

}  // namespace spindle
