#include "services/LoadingRewardAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/AdsManager.h"
#include "ui/EffectRotation.h"

namespace spindle {

void LoadingRewardAd::Awake() {
    loadingImg = GetComponent<engine::Image>();
    EffectRotation* spin = GetComponent<EffectRotation>();
    if (!spin) {
        spin = gameObject()->AddComponent<EffectRotation>();
        spin->speed = -300;
    }
    animator = spin;
    // The nearest button among the parents (not one on this object).
    for (engine::Transform* t = transform()->Parent(); t && !adsBtn; t = t->Parent())
        adsBtn = t->gameObject()->GetComponent<engine::Button>();
}

void LoadingRewardAd::OnEnable() { StartRoutine(CheckLoop(), "CheckLoop"); }

engine::Routine LoadingRewardAd::CheckLoop() {
    while (true) {
        if (isStartable) {
            AdsManager* ads = AdsManager::Instance();
            ShowLoading(!(ads && ads->CanShowRewardAd()));
        }
        co_await engine::RealSeconds(CHECK_SECONDS);
    }
}

void LoadingRewardAd::ShowLoading(bool loading) {
    loading_ = loading;
    if (adsBtn) adsBtn->SetInteractable(!loading);
    if (loadingImg) loadingImg->SetEnabled(loading);
    if (animator) animator->SetEnabled(loading);
}

void LoadingRewardAd::StopLoading() {
    isStartable = false;
    ShowLoading(false);
}

void LoadingRewardAd::StartLoading() {
    isStartable = true;
    ShowLoading(true);
}

}  // namespace spindle
