#include "play/TurningState.h"

#include <cmath>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "lathe/PatternShape.h"
#include "lathe/TouchDragChisel.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningController.h"
#include "play/GameManager.h"
#include "play/UIManager.h"

namespace spindle {

void TurningState::Enter() {
    // Rounded to whole seconds and kept in Utility, where it outlives this stage object.
    Utility::START_TIME_IN_SECONDS_STEP_2 = std::nearbyint(engine::Time::RealtimeSinceStartup());
    if (targetProjGo) targetProjGo->SetActive(false);
    if (patternProjGo_2) patternProjGo_2->SetActive(false);
    if (patternProjGo_1) patternProjGo_1->SetActive(true);
    // The second silhouette is lined up with the target while still hidden, so it is in place
    // whenever it gets shown.
    if (patternProjGo_2 && targetProjGo) {
        patternProjGo_2->transform()->SetPosition(targetProjGo->transform()->Position());
        patternProjGo_2->transform()->SetLocalScale(targetProjGo->transform()->LocalScale());
    }
    if (PatternShape::Current) {
        // One mesh is built and shared by both silhouettes, so an edit to it in place would show
        // on both.
        std::shared_ptr<engine::Mesh> mesh = PatternShape::BuildMeshFromShape(*PatternShape::Current);
        for (auto* go : {patternProjGo_1.Get(), patternProjGo_2.Get()})
            if (go)
                if (auto* mf = go->GetComponent<engine::MeshFilter>()) mf->sharedMesh = mesh;
    }
    if (auto* ui = UIManager::Instance()) ui->EnterTurning();
}

void TurningState::Update() {
    // Scaled by frame time to keep the speed steady: at 60 frames a second this is about 13.3
    // degrees a frame.
    if (targetTransform)
        targetTransform->Rotate(engine::Vector3(SPIN_DEGREES_PER_SECOND * engine::Time::DeltaTime(), 0, 0));
}

void TurningState::Exit() {
    if (chiselGo) {
        engine::Tweens::Kill(chiselGo.Get());
        engine::Destroy(chiselGo.Get());
        chiselGo.Reset();
    }
    for (auto* go : {targetProjGo.Get(), patternProjGo_1.Get(), patternProjGo_2.Get()})
        if (go) go->SetActive(false);
    // Shared beyond this stage, so it is cleared on leaving as well as on Reset.
    Utility::IS_TOUCHED_WITH_PATTERN = false;
    if (auto* ui = UIManager::Instance()) ui->ExitTurning();
}

void TurningState::Reset() {
    if (auto* ui = UIManager::Instance()) ui->DisableRepairPatternAdsButton();
    // Reset keeps the chisel in use and only sends it back to its spawn point; the blank's own
    // state is reset below.
    if (chiselGo && chiselSpawnTransform)
        if (auto* chisel = chiselGo->GetComponent<TurningChisel>())
            chisel->ChangePosition(chiselSpawnTransform->Position());
    Utility::IS_TOUCHED_WITH_PATTERN = false;
    if (targetGo)
        if (auto* tc = targetGo->GetComponent<TurningController>()) tc->ResetState();
}

engine::GameObject* TurningState::SpawnChisel(const engine::Prefab& tpl, const engine::Vector3& at) {
    engine::GameObject* go = tpl.Instantiate(at, engine::Quaternion(1, 0, 0, 0));
    // -1 is the plain hilt; a stored value past any table reads as no hilt.
    const int hilt =
        PrefManager::ClampInt(PrefManager::GetInt(PrefManager::KEY_CUR_SELECTED_HILT, -1), -1, PrefManager::MAX_LEVEL);
    auto* ui = UIManager::Instance();
    const UIManager::HiltData* data = ui ? ui->Hilt(hilt + 1) : nullptr;
    if (data) {
        if (engine::Transform* h = go->transform()->GetChild(2))
            if (auto* sr = h->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->sprite = data->sprite;
        if (auto* drag = go->GetComponent<TouchDragChisel>()) drag->maxDragSpeedContact = data->speed;
    }
    if (auto* chisel = go->GetComponent<TurningChisel>())
        chisel->SetSubject(targetGo ? targetGo->GetComponent<TurningController>() : nullptr);
    chiselGo = go;
    return go;
}

void TurningState::ReplaceChisel(const engine::Prefab& tpl) {
    if (!tpl || !chiselSpawnTransform) return;
    // Templates are told apart by name alone, so two chisels sharing a name would count as the
    // same one and not be swapped.
    if (chiselGo && chiselGo->GetName() == tpl.name) return;
    isReplacingChisel = true;
    const engine::Vector3 spawn = chiselSpawnTransform->Position();
    const engine::Vector3 lowered = spawn - engine::Vector3(0, SWAP_DROP, 0);
    // With no old chisel to lower there is nothing to animate, so the flag is cleared right away.
    if (!chiselGo) {
        SpawnChisel(tpl, spawn);
        isReplacingChisel = false;
        return;
    }
    // The callbacks act only while this stage is still the current one.
    engine::Ref<GameManager> owner(system);
    engine::Tweens::Move(chiselGo->transform(), lowered, SWAP_SECONDS)->OnComplete([this, owner, tpl, lowered, spawn] {
        // Comes before any member is used. It only compares `this` as a pointer, so it can be
        // asked even when the stage has been replaced during the tween.
        if (!owner || owner->GetState() != this) return;
        if (chiselGo) engine::Destroy(chiselGo.Get());
        // The new chisel starts where the old one ended and rises to the spawn point; the whole
        // swap takes 0.2 + 0.2 = 0.4 seconds.
        engine::GameObject* fresh = SpawnChisel(tpl, lowered);
        engine::Tweens::Move(fresh->transform(), spawn, SWAP_SECONDS)->OnComplete([this, owner] {
            if (owner && owner->GetState() == this) isReplacingChisel = false;
        });
    });
}

}  // namespace spindle
