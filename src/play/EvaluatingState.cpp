/*
 * Runs the stage of a level in which the finished piece is judged. Enter starts a routine that
 * plays the move to the customers, measures the accuracy, hands it to the UI and, after a pause,
 * lets the piece spin and the player go on. The routine runs on the game manager and can outlast
 * this stage, so after each wait it checks that the stage is still the current one.
 */
#include "play/EvaluatingState.h"

#include "data/Utility.h"
#include "engine/core/Time.h"
#include "lathe/AccuracyEvaluator.h"
#include "lathe/TurningController.h"
#include "play/GameManager.h"
#include "play/LevelEvents.h"
#include "play/UIManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/AnimationControllerProxy.h"

namespace spindle {

void EvaluatingState::Enter() {
    system->StartRoutine(Schedule(), "EvaluatingSchedule");
    Utility::START_TIME_IN_SECONDS_STEP_5 = engine::Time::RealtimeSinceStartup();
    LevelEvents::LogLevelEnd("step_4", "null", 0,
                             engine::Time::RealtimeSinceStartup() - Utility::START_TIME_IN_SECONDS_STEP_4);
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView,
                               {{AnalyticsManager::ParamName::ScreenName, std::string("step_4")}});
}

engine::Routine EvaluatingState::Schedule() {
    // Kept in the routine's own frame, so the checks after the waits need no member of a stage
    // that may be gone.
    engine::Ref<GameManager> owner(system);
    auto* ui = UIManager::Instance();
    if (ui) ui->ShowEvaluatingCustomers();
    auto* proxy = target ? target->GetComponent<AnimationControllerProxy>() : nullptr;
    if (proxy) proxy->SetEnabled(true);
    auto* tc = target ? target->GetComponent<TurningController>() : nullptr;
    float duration = 0;
    // With a polygon the wait covers the clip plus 0.25 seconds; otherwise the wait is 0.25 alone.
    if (tc && tc->Polygon()) {
        if (proxy) proxy->Play("PaintingToEvaluating", duration, 0);
        co_await engine::Seconds(duration + 0.25f);
    } else {
        if (proxy) proxy->Play("PaintingToEvaluating", duration, 1);
        co_await engine::Seconds(0.25f);
    }
    if (!owner || owner->GetState() != this) co_return;
    if (proxy) proxy->SetEnabled(false);
    accuracy = AccuracyEvaluator::CalculateAccuracy();
    ui = UIManager::Instance();
    if (ui) ui->StartEvaluating(accuracy);
    if (patternProjectionGo && target) {
        patternProjectionGo->SetActive(true);
        engine::Transform* t = target->transform();
        const engine::Vector3 p = t->LocalPosition();
        // Mirrors the piece across x: a piece at x = 2 puts the pattern at -2. The pose is copied
        // once, before the spin starts, so the pattern does not turn along.
        patternProjectionGo->transform()->SetLocalPosition({-p.x, p.y, p.z});
        patternProjectionGo->transform()->SetLocalRotation(t->LocalRotation());
        patternProjectionGo->transform()->SetLocalScale(t->LocalScale());
    }
    // A percent equal to the threshold still counts as lost, and a loss gets the shorter pause.
    const bool lost = Utility::AccuracyPercent(accuracy) <= Utility::ThresholdAccuracyInPercent;
    co_await engine::Seconds(lost ? 0.5f : 1.35f);
    if (!owner || owner->GetState() != this) co_return;
    rotateTarget = true;
    if (ui = UIManager::Instance(); ui) ui->CanRestartOrGoNext();
}

void EvaluatingState::Update() {
    if (rotateTarget && target)
        target->transform()->Rotate(engine::Vector3(engine::Time::DeltaTime() * SPIN_DEGREES_PER_SECOND, 0, 0));
}

void EvaluatingState::Exit() {
    if (auto* ui = UIManager::Instance()) {
        ui->DisableAllNpcs();
        ui->SetActiveMediumBannerAd(false);
    }
}

void EvaluatingState::Reset() {
    if (auto* ads = AdsManager::Instance()) ads->RequestRewardAd();
    // Both calls replace this stage; the game manager keeps it alive until
    // the next frame, so the rest of this function is safe.
    GameManager* gm = system;
    gm->SetState(nullptr);
    gm->CreateOrChangeToNextState();
    // Listeners are called last, when the manager has already moved on to the next stage.
    if (!OnReset.Empty()) OnReset.Invoke();
}

}  // namespace spindle
