/*
 * Answers the lathe code by looking up the play level's singletons afresh on each call. Repair
 * button requests go to UIManager, chisel and workpiece queries to GameManager, and touch queries
 * to TouchUtility. No pointer is kept here, so without a manager a request does nothing and a
 * query gives false, empty or null.
 */
#include "play/PlayLatheServices.h"

#include "lathe/TurningController.h"
#include "play/GameManager.h"
#include "play/LevelStartValueCache.h"
#include "play/TouchUtility.h"
#include "play/TurningState.h"
#include "play/UIManager.h"

namespace spindle {

void PlayLatheServices::Install() {
    // Static, so the pointer handed to Set stays valid between scenes; a second call passes the
    // same object again.
    static PlayLatheServices services;
    LatheServices::Set(&services);
}

void PlayLatheServices::ShowRepairPatternAdsButton(std::function<void()> action) {
    if (auto* ui = UIManager::Instance()) ui->ShowRepairButton(std::move(action));
}
void PlayLatheServices::PunchRepairButton() {
    if (auto* ui = UIManager::Instance()) ui->PunchRepairButton();
}
void PlayLatheServices::StartDisableRepairPatternAdsRoutine() {
    if (auto* ui = UIManager::Instance()) ui->StartDisableRepairPatternAdsRoutine();
}
void PlayLatheServices::DisableRepairPatternAdsButton() {
    if (auto* ui = UIManager::Instance()) ui->DisableRepairPatternAdsButton();
}

bool PlayLatheServices::IsReplacingChisel() {
    auto* gm = GameManager::Instance();
    auto* turning = gm ? gm->CurrentAs<TurningState>() : nullptr;
    return turning && turning->IsReplacingChisel();
}

// Empty until the manager, its cache and the spawn transform are all set.
std::optional<engine::Vector3> PlayLatheServices::ChiselSpawnPosition() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->startValueCache || !gm->startValueCache->chiselSpawnTransform) return std::nullopt;
    return gm->startValueCache->chiselSpawnTransform->Position();
}

TurningController* PlayLatheServices::Workpiece() {
    auto* gm = GameManager::Instance();
    return gm && gm->targetGo ? gm->targetGo->GetComponent<TurningController>() : nullptr;
}

bool PlayLatheServices::IsTouchEnabled() { return TouchUtility::Enabled; }
bool PlayLatheServices::IsPointerOverInterface(int fingerId) { return TouchUtility::TouchedUI(fingerId); }

}  // namespace spindle
