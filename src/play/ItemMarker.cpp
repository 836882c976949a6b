#include "play/ItemMarker.h"

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/ColorPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/GameManager.h"
#include "play/MarkerTable.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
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

void ItemMarker::Awake() {
    engine::Ref<ItemMarker> self(this);
    changedToken = OnChangeItem.Add([self](int idx) {
        if (ItemMarker* s = self.Get()) s->ChangeItem(idx);
    });
    resetToken = EvaluatingState::OnReset.Add([self] {
        if (ItemMarker* s = self.Get()) s->ResetState();
    });
    indexOfThisMarker = transform()->GetSiblingIndex();
    markerInfo = markerTable ? markerTable->GetMarkerInfo(indexOfThisMarker) : nullptr;
    const std::string owned = PrefManager::KEY_IS_OWNED_MARKER + std::to_string(indexOfThisMarker);
    isFreeMarker = markerInfo && (markerInfo->isFree || PrefManager::GetBool(owned, false));
    checkImg = ChildImage(transform(), 1);
    adsImg = ChildImage(transform(), 2);
    SetShown(checkImg, false);
    SetShown(adsImg, !isFreeMarker);
    if (auto* b = GetComponent<engine::Button>())
        b->onClick.Add([self] {
            if (ItemMarker* s = self.Get()) s->OnClickItem();
        });
}

void ItemMarker::OnEnable() {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardPrompt, RewardParams(RewardId()));
    if (!isResetting) return;
    isResetting = false;
    if (indexOfThisMarker == DEFAULT_MARKER_INDEX) OnChangeItem.Invoke(DEFAULT_MARKER_INDEX);
}

void ItemMarker::Start() {
    SetShown(adsImg, !isFreeMarker);
    if (indexOfThisMarker == DEFAULT_MARKER_INDEX) OnChangeItem.Invoke(DEFAULT_MARKER_INDEX);
}

void ItemMarker::OnDestroy() {
    OnChangeItem.Remove(changedToken);
    EvaluatingState::OnReset.Remove(resetToken);
}

bool ItemMarker::TickShown() const { return checkImg && checkImg->gameObject()->ActiveSelf(); }
bool ItemMarker::AdsBadgeShown() const { return adsImg && adsImg->gameObject()->ActiveSelf(); }

void ItemMarker::OnClickItem() {
    AudioManager::ButtonClick();
    // Markers only change in the painting stage, and never during a swap.
    ColorPaintingState* stage = Painting();
    if (!stage || stage->IsReplacingMarker()) return;
    const std::string id = RewardId();
    if (isFreeMarker) {
        OnChangeItem.Invoke(indexOfThisMarker);
    } else if (AdsManager* ads = AdsManager::Instance()) {
        engine::Ref<ItemMarker> self(this);
        ads->ShowRewardAd(
            [id] { AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardShow, RewardParams(id)); },
            [self, id] {
                if (ItemMarker* s = self.Get()) s->Unlock();
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardComplete, RewardParams(id));
            });
    }
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), {"screen_name", std::string("step_4")}, {"button_id", id}});
}

void ItemMarker::Unlock() {
    PrefManager::SetBool(PrefManager::KEY_IS_OWNED_MARKER + std::to_string(indexOfThisMarker), true);
    isFreeMarker = true;
    OnChangeItem.Invoke(indexOfThisMarker);
}

void ItemMarker::ChangeItem(int idx) {
    if (idx != indexOfThisMarker) {
        SetShown(checkImg, false);
        return;
    }
    SetShown(checkImg, true);
    SetShown(adsImg, false);
    if (ColorPaintingState* stage = Painting(); stage && markerInfo)
        stage->ChangeMarker(markerInfo->markerTemplate, markerInfo->markerSize);
}

}  // namespace spindle
