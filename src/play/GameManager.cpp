/*
 * Runs a level as a chain of stage objects, one current at a time. CreateOrChangeToNextState looks
 * at the type of the current stage, builds the next one, copies the scene references it needs into
 * it and passes it to SetState, which does the exit and entry. Update ticks the current stage.
 * StartLevel puts the scene back to its starting condition before the first stage enters, so that
 * stage can rely on the target's pose and the loaded pattern.
 */
#include "play/GameManager.h"

#include "data/PrefManager.h"
#include "lathe/TurningController.h"
#include "play/ColorPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/FillScreen.h"
#include "play/GrindingState.h"
#include "play/LevelManager.h"
#include "play/LevelStartValueCache.h"
#include "play/Painter.h"
#include "play/PaintingController.h"
#include "play/TurningState.h"
#include "play/UIManager.h"

namespace spindle {

GameManager* GameManager::Instance() {
    if (instance_) return instance_;
    // A found manager is returned without being registered, because only Awake sets instance_. The
    // creating path below relies on Awake having run by the time it returns instance_.
    if (auto* found = engine::GameObject::FindObjectOfType<GameManager>(true)) return found;
    engine::GameObject::Create("PlaySystem")->AddComponent<GameManager>();
    return instance_;
}

void GameManager::Awake() {
    // A second manager destroys its own object and leaves the registration alone.
    if (instance_ && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void GameManager::OnDestroy() {
    // The stage goes with the scene; no Exit, the HUD is going too.
    currentState.reset();
    // The check keeps a rejected duplicate from clearing the registration of the manager that won.
    if (instance_ == this) instance_ = nullptr;
}

void GameManager::Start() { CreateOrChangeToNextState(); }

void GameManager::Update() {
    // Emptied before the tick, so stages replaced since the last frame are freed when their own
    // calls have returned.
    retired.clear();
    if (currentState) currentState->Update();
}

void GameManager::SetState(std::unique_ptr<PlayState> state) {
    // The outgoing stage stays alive through its Exit.
    std::unique_ptr<PlayState> old = std::move(currentState);
    // The move above has left currentState null, so code called from Exit sees no stage and step
    // number 1.
    if (old) old->Exit();
    currentState = std::move(state);
    if (old) retired.push_back(std::move(old));
    // Enter comes after the assignment, so a stage entering already finds itself through GetState.
    if (currentState) currentState->Enter();
}

bool GameManager::IsGrindingState() const { return dynamic_cast<GrindingState*>(currentState.get()) != nullptr; }

// False for a null target, a target without a TurningController, or a controller with no polygon.
static bool ProfileExists(engine::GameObject* target) {
    auto* tc = target ? target->GetComponent<TurningController>() : nullptr;
    return tc && tc->Polygon() != nullptr;
}

void GameManager::CreateOrChangeToNextState() {
    PlayState* cur = currentState.get();
    if (!cur) {
        StartLevel();
    } else if (dynamic_cast<TurningState*>(cur)) {
        // With no profile there is nothing to sand or paint, so both remaining work stages are
        // skipped. The same test guards the step from grinding to painting.
        if (!ProfileExists(targetGo.Get())) {
            ChangeToEvaluatingState();
            return;
        }
        auto s = std::make_unique<GrindingState>(this);
        s->targetGo = targetGo;
        s->targetTransform = targetGo ? targetGo->transform() : nullptr;
        if (startValueCache) s->spongeSpawnTransform = startValueCache->spongeSpawnTransfrom;
        s->spongeTemplate = spongeTemplate;
        SetState(std::move(s));
    } else if (dynamic_cast<GrindingState*>(cur)) {
        if (!ProfileExists(targetGo.Get())) {
            ChangeToEvaluatingState();
            return;
        }
        auto s = std::make_unique<ColorPaintingState>(this);
        auto* pc = targetGo ? targetGo->GetComponent<PaintingController>() : nullptr;
        s->target = pc;
        s->painter = painterGo ? painterGo->GetComponent<Painter>() : nullptr;
        s->targetTransform = pc ? pc->transform() : nullptr;
        if (startValueCache) s->markerSpawnTransform = startValueCache->paintbrushSpawnTransform;
        SetState(std::move(s));
    } else if (dynamic_cast<ColorPaintingState*>(cur)) {
        ChangeToEvaluatingState();
    } else if (dynamic_cast<EvaluatingState*>(cur)) {
        // Lets the evaluating stage run its Exit before StartLevel moves and resets the target;
        // otherwise that Exit would run after the scene had been prepared.
        SetState(nullptr);
        StartLevel();
    }
}

void GameManager::ChangeToEvaluatingState() {
    if (auto* ui = UIManager::Instance()) ui->SetActiveMediumBannerAd(true);
    auto s = std::make_unique<EvaluatingState>(this);
    s->target = targetGo;
    s->patternProjectionGo = patternProjGo_2;
    ChangeBackground(evaluateBgSprite);
    SetState(std::move(s));
}

void GameManager::ChangeBackground(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!backgroundObj) return;
    if (auto* fill = backgroundObj->GetComponent<FillScreen>()) fill->ChangeBackground(sprite);
}

void GameManager::StartLevel() {
    ChangeBackground(turningBgSprite);
    // The pattern is loaded before the HUD is told of the new level.
    LevelManager::Instance()->Load();
    auto* ui = UIManager::Instance();
    if (ui) ui->OnStartLevel();
    engine::GameObject* target = targetGo.Get();
    // Scale, position and rotation are copied from the spawn marker, undoing what the last level
    // did to the target. Without a marker the target stays where it is.
    if (target && startValueCache && startValueCache->targetSpawnTransform) {
        engine::Transform* spawn = startValueCache->targetSpawnTransform.Get();
        target->transform()->SetLocalScale(spawn->LocalScale());
        target->transform()->SetPosition(spawn->Position());
        target->transform()->SetRotation(spawn->Rotation());
    }
    if (target) {
        // Shape and paint are reset before the target is switched on, so the previous piece does
        // not show.
        if (auto* tc = target->GetComponent<TurningController>()) tc->ResetState();
        if (auto* pc = target->GetComponent<PaintingController>()) pc->ResetState();
        target->SetActive(true);
    }
    if (painterGo && startValueCache)
        if (auto* painter = painterGo->GetComponent<Painter>()) painter->brushTexture = startValueCache->painterTexture;
    if (ui) ui->UpdateMoney(PrefManager::Coin());
    // Must follow the target's own move, or the projection would take the old pose.
    if (patternProjGo_1 && target) {
        patternProjGo_1->transform()->SetPosition(target->transform()->Position());
        patternProjGo_1->transform()->SetRotation(target->transform()->Rotation());
    }
    auto s = std::make_unique<TurningState>(this);
    s->targetGo = targetGo;
    s->targetTransform = target ? target->transform() : nullptr;
    if (startValueCache) s->chiselSpawnTransform = startValueCache->chiselSpawnTransform;
    s->targetProjGo = targetProjGo;
    s->patternProjGo_1 = patternProjGo_1;
    s->patternProjGo_2 = patternProjGo_2;
    // Comes last because Enter runs inside this call and the stage's fields must be filled by
    // then.
    SetState(std::move(s));
}

void GameManager::ResetState() {
    if (currentState) currentState->Reset();
}

void GameManager::ToggleVibrate() {
    // A missing setting counts as 1, so the first toggle stores 0 and the next stores 1.
    const int v = PrefManager::GetInt("Vibration", 1);
    PrefManager::SetInt("Vibration", v == 0 ? 1 : 0);
}

}  // namespace spindle
