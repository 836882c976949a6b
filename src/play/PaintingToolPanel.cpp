#include "play/PaintingToolPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "play/ColorPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/GameManager.h"
#include "play/ItemMarker.h"
#include "play/MarkerTable.h"
#include "play/PopupColourPicker.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
engine::GameObject* MaskOf(const engine::Ref<engine::Button>& tab) {
    engine::Transform* mask = tab ? tab->transform()->GetChild(1) : nullptr;
    return mask ? mask->gameObject() : nullptr;
}
std::vector<AnalyticsManager::Parameter> PaletteParams() {
    return {RankParameter(), {"reward_id", std::string("btn_palette")}, {"screen_name", std::string("step_4")}};
}
}  // namespace

void PaintingToolPanel::Awake() {
    colorTabMaskObj = MaskOf(colorTabBtn);
    markerTabMaskObj = MaskOf(markerTabBtn);
    SetActive(colorTabMaskObj, false);
    SetActive(markerTabMaskObj, true);
    hasPaletteUnlocked = false;
    SetActive(palettAdIconObj, true);
    engine::Ref<PaintingToolPanel> self(this);
    if (colorTabBtn)
        colorTabToken = colorTabBtn->onClick.Add([self] {
            if (self) self->OnClickColorTab();
        });
    if (markerTabBtn)
        markerTabToken = markerTabBtn->onClick.Add([self] {
            if (self) self->OnClickMarkerTab();
        });
    if (paletteBtn)
        paletteToken = paletteBtn->onClick.Add([self] {
            if (self) self->OnClickPalette();
        });
    resetToken = EvaluatingState::OnReset.Add([self] {
        if (self) self->ResetState();
    });
}

void PaintingToolPanel::OnDestroy() {
    if (colorTabBtn) colorTabBtn->onClick.Remove(colorTabToken);
    if (markerTabBtn) markerTabBtn->onClick.Remove(markerTabToken);
    if (paletteBtn) paletteBtn->onClick.Remove(paletteToken);
    EvaluatingState::OnReset.Remove(resetToken);
}

void PaintingToolPanel::OnEnable() {
    InitDefaultMarker();
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardPrompt, PaletteParams());
}

void PaintingToolPanel::OnDisable() {
    // The stage is over: a picker left open must not outlive the panel.
    if (colourPickerPopup) colourPickerPopup->Hide(false);
}

void PaintingToolPanel::InitDefaultMarker() {
    GameManager* gm = GameManager::Instance();
    ColorPaintingState* stage = gm ? gm->CurrentAs<ColorPaintingState>() : nullptr;
    const MarkerInfo* info = markerTable ? markerTable->GetMarkerInfo(ItemMarker::DEFAULT_MARKER_INDEX) : nullptr;
    if (stage && info) stage->ChangeMarker(info->markerTemplate, info->markerSize);
}

void PaintingToolPanel::ResetState() {
    ClickColorTab();
    hasPaletteUnlocked = false;
    SetActive(palettAdIconObj, true);
}

void PaintingToolPanel::ClickColorTab() {
    SetActive(colorsContainer, true);
    SetActive(markersContainer, false);
    SetActive(colorTabMaskObj, false);
    SetActive(markerTabMaskObj, true);
}

bool PaintingToolPanel::ColorTabSelected() const { return colorsContainer && colorsContainer->ActiveSelf(); }

void PaintingToolPanel::OnClickColorTab() {
    AudioManager::ButtonClick();
    ClickColorTab();
}

void PaintingToolPanel::OnClickMarkerTab() {
    SetActive(colorsContainer, false);
    SetActive(markersContainer, true);
    SetActive(colorTabMaskObj, true);
    SetActive(markerTabMaskObj, false);
}

void PaintingToolPanel::ShowPicker() {
    if (colourPickerPopup) colourPickerPopup->Show(true);
}

void PaintingToolPanel::OnClickPalette() {
    if (hasPaletteUnlocked) {
        ShowPicker();
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<PaintingToolPanel> self(this);
    ads->ShowRewardAd([] { AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardShow, PaletteParams()); },
                      [self] {
                          if (PaintingToolPanel* s = self.Get()) {
                              SetActive(s->palettAdIconObj, false);
                              s->hasPaletteUnlocked = true;
                              s->ShowPicker();
                          }
                          AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardComplete, PaletteParams());
                      });
}

}  // namespace spindle
