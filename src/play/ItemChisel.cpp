#include "play/ItemChisel.h"

#include "data/PrefManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lathe/ChiselTable.h"
#include "play/GameManager.h"
#include "play/TurningState.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LoadingRewardAd.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {
AnalyticsManager::Parameter P(const char* n, const std::string& v) { return {n, v}; }
// Null when the child or its Image is absent, so callers test the result.
engine::Image* ChildImage(engine::Transform* t, size_t i) {
    engine::Transform* c = t->GetChild(i);
    return c ? c->gameObject()->GetComponent<engine::Image>() : nullptr;
}
// Report ids count from 1, while the index and the saved key count from 0: index 2 is "chisel_3".
std::string ChiselId(int index) { return "chisel_" + std::to_string(index + 1); }
}  // namespace

void ItemChisel::Awake() {
    engine::Ref<ItemChisel> self(this);
    listener = OnChangeItem.Add([self](int idx) {
        if (auto* s = self.Get()) s->ChangeItem(idx);
    });
    chiselImg = ChildImage(transform(), 0);
    checkImg = ChildImage(transform(), 1);
    adsImg = ChildImage(transform(), 2);
    indexOfThisChisel = transform()->GetSiblingIndex();
    chiselInfo = chiselTable ? chiselTable->GetChiselInfoAtIndex(indexOfThisChisel) : nullptr;
    isFreeChisel = chiselInfo &&
                   (chiselInfo->isFree ||
                    PrefManager::GetBool(PrefManager::KEY_IS_OWNED_CHISEL + std::to_string(indexOfThisChisel), false));
    if (adsImg) adsImg->gameObject()->SetActive(!isFreeChisel);
    // A usable chisel needs no advert: its button never waits for one.
    if (isFreeChisel && loadingRewardAd) loadingRewardAd->StopLoading();
    if (checkImg) checkImg->gameObject()->SetActive(false);
    if (chiselImg && chiselInfo)
        if (auto tex = chiselInfo->ButtonTexture()) {
            engine::SpriteFrame f;
            f.texture = tex;
            f.size = tex->ArtSize();
            chiselImg->SetSprite(f);
        }
    if (auto* b = GetComponent<engine::Button>())
        b->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnClicked();
        });
}

void ItemChisel::OnEnable() {
    if (adsImg) adsImg->gameObject()->SetActive(!isFreeChisel);
    // Only the first button starts this, so the row makes one opening choice.
    if (indexOfThisChisel == 0) StartRoutine(ChooseFirstNextFrame());
}

engine::Routine ItemChisel::ChooseFirstNextFrame() {
    // Buttons enabled in the same frame get time to add their listeners; one that is not listening
    // yet would miss the choice.
    co_await engine::NextFrame();
    OnChangeItem.Invoke(0);
}

void ItemChisel::Start() {
    // Only a locked chisel reports that an unlock is on offer.
    if (isFreeChisel) return;
    AnalyticsManager::LogEvent(
        AnalyticsManager::EventName::RewardPrompt,
        {RankParameter(), P("reward_id", ChiselId(indexOfThisChisel)), P("screen_name", "step_2")});
}

// The event is static and outlives the button, so its listener has to be taken out here.
void ItemChisel::OnDestroy() { OnChangeItem.Remove(listener); }

bool ItemChisel::AdsBadgeShown() const { return adsImg && adsImg->gameObject()->ActiveSelf(); }
bool ItemChisel::TickShown() const { return checkImg && checkImg->gameObject()->ActiveSelf(); }

void ItemChisel::OnClicked() {
    AudioManager::ButtonClick();
    auto* gm = GameManager::Instance();
    auto* turning = gm ? gm->CurrentAs<TurningState>() : nullptr;
    if (!turning || turning->IsReplacingChisel()) return;
    const std::string id = ChiselId(indexOfThisChisel);
    if (isFreeChisel) {
        OnChangeItem.Invoke(indexOfThisChisel);
    } else if (auto* ads = AdsManager::Instance()) {
        engine::Ref<ItemChisel> self(this);
        ads->ShowRewardAd(
            [id] {
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardShow,
                                           {RankParameter(), P("reward_id", id), P("screen_name", "step_2")});
            },
            [self, id] {
                ItemChisel* s = self.Get();
                if (!s) return;
                PrefManager::SetBool(PrefManager::KEY_IS_OWNED_CHISEL + std::to_string(s->indexOfThisChisel), true);
                s->isFreeChisel = true;
                if (s->loadingRewardAd) s->loadingRewardAd->StopLoading();
                OnChangeItem.Invoke(s->indexOfThisChisel);
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardComplete,
                                           {RankParameter(), P("reward_id", id), P("screen_name", "step_2")});
            });
    }
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), P("screen_name", "step_2"), P("button_id", id)});
}

void ItemChisel::ChangeItem(int idx) {
    // With index 2 raised, button 2 goes on to show its tick and the others stop here, which
    // leaves one tick in the row.
    if (idx != indexOfThisChisel) {
        if (checkImg) checkImg->gameObject()->SetActive(false);
        return;
    }
    if (adsImg) adsImg->gameObject()->SetActive(false);
    if (checkImg) checkImg->gameObject()->SetActive(true);
    auto* gm = GameManager::Instance();
    // Outside the turning stage only the tick and badge change.
    if (auto* turning = gm ? gm->CurrentAs<TurningState>() : nullptr; turning && chiselInfo)
        turning->ReplaceChisel(chiselInfo->chiselTemplate);
}

}  // namespace spindle
