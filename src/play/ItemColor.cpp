#include "play/ItemColor.h"

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/ColorPaintingState.h"
#include "play/ColorTable.h"
#include "play/EvaluatingState.h"
#include "play/GameManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LoadingRewardAd.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
engine::Image* ChildImage(engine::Transform* t, size_t i) {
    engine::Transform* c = t->GetChild(i);
    return c ? c->gameObject()->GetComponent<engine::Image>() : nullptr;
}
void SetShown(const engine::Ref<engine::Image>& img, bool on) {
    if (img) img->gameObject()->SetActive(on);
}
ColorPaintingState* Painting() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurrentAs<ColorPaintingState>() : nullptr;
}
std::vector<AnalyticsManager::Parameter> RewardParams(const std::string& id) {
    return {RankParameter(), {"reward_id", id}, {"screen_name", std::string("step_4")}};
}
}  // namespace

void ItemColor::Awake() {
    engine::Ref<ItemColor> self(this);
    changedToken = ItemColorChanged.Add([self](int idx) {
        if (ItemColor* s = self.Get()) s->OnItemColorChanged(idx);
    });
    resetToken = EvaluatingState::OnReset.Add([self] {
        if (ItemColor* s = self.Get()) s->ResetState();
    });
    indexOfThisColor = transform()->GetSiblingIndex();
    colorInfo = colorTable ? colorTable->GetColorInfo(indexOfThisColor) : nullptr;
    const std::string owned = PrefManager::KEY_IS_OWNED_COLOR + std::to_string(indexOfThisColor);
    isFreeColor = colorInfo && (colorInfo->isFree || PrefManager::GetBool(owned, false));
    if (isFreeColor) StopSpinner();
    colorImg = ChildImage(transform(), 0);
    checkImg = ChildImage(transform(), 1);
    adsImg = ChildImage(transform(), 2);
    SetShown(checkImg, false);
    SetShown(adsImg, !isFreeColor);
    if (colorImg && colorInfo && colorInfo->texture) {
        // The whole swatch texture, centred.
        engine::SpriteFrame f;
        f.texture = colorInfo->texture;
        f.size = colorInfo->texture->ArtSize();
        colorImg->SetSprite(f);
    }
    if (auto* b = GetComponent<engine::Button>())
        b->onClick.Add([self] {
            if (ItemColor* s = self.Get()) s->OnClickItem();
        });
}

void ItemColor::OnEnable() {
    if (!isResetting) return;
    isResetting = false;
    if (indexOfThisColor == 0) ItemColorChanged.Invoke(0);
}

void ItemColor::Start() {
    SetShown(adsImg, !isFreeColor);
    // Again now that the indicator is awake too (it wakes after this button).
    if (isFreeColor) StopSpinner();
    if (indexOfThisColor == 0) ItemColorChanged.Invoke(0);
    if (!isFreeColor) AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardPrompt, RewardParams(RewardId()));
}

void ItemColor::OnDestroy() {
    ItemColorChanged.Remove(changedToken);
    EvaluatingState::OnReset.Remove(resetToken);
}

bool ItemColor::TickShown() const { return checkImg && checkImg->gameObject()->ActiveSelf(); }
bool ItemColor::AdsBadgeShown() const { return adsImg && adsImg->gameObject()->ActiveSelf(); }

void ItemColor::OnClickItem() {
    AudioManager::ButtonClick();
    const std::string id = RewardId();
    if (isFreeColor) {
        ItemColorChanged.Invoke(indexOfThisColor);
    } else if (AdsManager* ads = AdsManager::Instance()) {
        engine::Ref<ItemColor> self(this);
        ads->ShowRewardAd(
            [id] { AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardShow, RewardParams(id)); },
            [self, id] {
                if (ItemColor* s = self.Get()) s->Unlock();
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardComplete, RewardParams(id));
            });
    }
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), {"screen_name", std::string("step_4")}, {"button_id", id}});
}

void ItemColor::Unlock() {
    PrefManager::SetBool(PrefManager::KEY_IS_OWNED_COLOR + std::to_string(indexOfThisColor), true);
    isFreeColor = true;
    StopSpinner();
    ItemColorChanged.Invoke(indexOfThisColor);
}

void ItemColor::StopSpinner() {
    if (loadingRewardAd) loadingRewardAd->StopLoading();
}

void ItemColor::OnItemColorChanged(int idx) {
    if (idx != indexOfThisColor) {
        SetShown(checkImg, false);
        return;
    }
    SetShown(checkImg, true);
    SetShown(adsImg, false);
    if (colorImg) colorImg->SetColor(engine::Color::White());
    if (ColorPaintingState* stage = Painting(); stage && colorInfo)
        stage->ChangePainterColor(colorInfo->startColor, colorInfo->endColor);
}

}  // namespace spindle
