/*
 * Runs the sanding stage on the piece that turning has shaped. Enter sends the reports at once but
 * leaves the real set-up to a delayed routine, which keeps a copy of the profile, opens the HUD
 * tools and spawns the sponge. Until that routine has passed its delay, the sponge, the controller
 * and the copy are empty, so Exit and Reset test for them. Update only spins the piece.
 */
#include "play/GrindingState.h"

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/Time.h"
#include "lathe/PatternController.h"
#include "lathe/TurningController.h"
#include "lathe/TurningSponge.h"
#include "play/GameManager.h"
#include "play/LevelEvents.h"
#include "play/SpongeButtonGroup.h"
#include "play/TurningState.h"
#include "play/UIManager.h"
#include "services/AnalyticsManager.h"

namespace spindle {

void GrindingState::Enter() {
    system->StartRoutine(SetUp(), "GrindingSetUp");
    Utility::START_TIME_IN_SECONDS_STEP_3 = engine::Time::RealtimeSinceStartup();
    // Closes the previous step: a start at 12 s and an entry at 47.5 s report 35.5. No accuracy is
    // measured here, hence "null" and 0.
    LevelEvents::LogLevelEnd("step_2", "null", 0,
                             engine::Time::RealtimeSinceStartup() - Utility::START_TIME_IN_SECONDS_STEP_2);
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView,
                               {{AnalyticsManager::ParamName::ScreenName, std::string("step_2")}});
}

engine::Routine GrindingState::SetUp() {
    // The routine runs on the game manager; it may outlive this stage.
    engine::Ref<GameManager> owner(system);
    co_await engine::Seconds(SET_UP_DELAY);
    // The owner is tested first, then only the stage's address is compared. No member of this
    // stage may be touched before both tests pass, since it may have been replaced and freed
    // during the delay.
    if (!owner || owner->GetState() != this) co_return;
    turningController = targetGo ? targetGo->GetComponent<TurningController>() : nullptr;
    // Copied by value before the sponge exists, so sanding cannot alter what Reset restores.
    if (turningController && turningController->Polygon())
        originalPolygon = *turningController->Polygon();
    else
        originalPolygon.reset();
    auto* ui = UIManager::Instance();
    if (ui) ui->EnterGrinding();
    SpawnSponge();
    // Comes after SpawnSponge because the button group needs the spawned object.
    if (ui && ui->spongeToolGroup) spongeButtonGroup = ui->spongeToolGroup->GetComponent<SpongeButtonGroup>();
    if (spongeButtonGroup && spongeObj) spongeButtonGroup->SetSponge(spongeObj.Get());
}

void GrindingState::SpawnSponge() {
    if (!spongeSpawnTransform) return;
    const engine::Vector3 pos = spongeSpawnTransform->Position();
    const engine::Quaternion rot = spongeSpawnTransform->Rotation();
    // A sponge already present is moved back to the spawn pose, not created twice.
    if (spongeObj) {
        spongeObj->transform()->SetPosition(pos);
        spongeObj->transform()->SetRotation(rot);
    } else if (spongeTemplate) {
        spongeObj = spongeTemplate.Instantiate(pos, rot);
    }
    if (spongeObj)
        if (auto* sponge = spongeObj->GetComponent<TurningSponge>()) sponge->SetSubject(turningController.Get());
}

void GrindingState::Update() {
    if (targetTransform)
        targetTransform->Rotate(
            engine::Vector3(TurningState::SPIN_DEGREES_PER_SECOND * engine::Time::DeltaTime(), 0, 0));
}

// Leaving during the set-up delay is fine for the sponge steps: none has been spawned yet, so
// there is nothing to destroy.
void GrindingState::Exit() {
    if (auto* ui = UIManager::Instance()) ui->ExitGrinding();
    if (spongeObj) engine::Destroy(spongeObj.Get());
    spongeObj.Reset();
}

void GrindingState::Reset() {
    if (spongeObj && spongeSpawnTransform)
        if (auto* sponge = spongeObj->GetComponent<TurningSponge>())
            sponge->ChangePosition(spongeSpawnTransform->Position());
    if (spongeButtonGroup) spongeButtonGroup->ResetSizeSponge();
    // The copy stays in place, so the replay can be repeated.
    if (originalPolygon && turningController) turningController->SetPolygon(*originalPolygon);
}

}  // namespace spindle
