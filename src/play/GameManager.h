#pragma once
// Drives a level: owns the current stage, ticks it, picks the next one in the
// fixed order turning, grinding, colour painting, evaluating, and starts a
// fresh level when no stage is current. Swaps the background between the
// workshop and the evaluation pictures.
// Lifecycle: Awake (first instance wins), Start (starts a level), Update, OnDestroy.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "play/PlayState.h"

namespace engine {
class Sprite;
}

namespace spindle {

class LevelStartValueCache;
class ChiselTable;

class GameManager : public engine::Component {
public:
    // The registered instance; found in the scene or created ("PlaySystem") when missing.
    static GameManager* Instance();

    // Scene-set.
    engine::Ref<LevelStartValueCache> startValueCache;
    const ChiselTable* chiselTable = nullptr;
    engine::Ref<engine::GameObject> patternProjGo_1, patternProjGo_2, targetProjGo, targetGo, painterGo;
    engine::Prefab spongeTemplate;
    engine::Ref<engine::GameObject> backgroundObj;
    std::shared_ptr<engine::Sprite> evaluateBgSprite, turningBgSprite;

    void SetState(std::unique_ptr<PlayState> state);
    PlayState* GetState() const { return currentState.get(); }
    template <typename T>
    T* CurrentAs() const {
        return dynamic_cast<T*>(currentState.get());
    }
    bool IsGrindingState() const;
    // 1 with no stage, else the stage's number (2..5).
    int CurrentStepNumber() const { return currentState ? currentState->StepNumber() : 1; }

    void CreateOrChangeToNextState();
    void ChangeToEvaluatingState();
    void ResetState();
    void ToggleVibrate();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartLevel();
    void ChangeBackground(const std::shared_ptr<engine::Sprite>& sprite);
    std::unique_ptr<PlayState> currentState;
    // Stages replaced while one of their own operations runs (an evaluating
    // stage's replay replaces itself); freed on the next frame.
    std::vector<std::unique_ptr<PlayState>> retired;
    static inline GameManager* instance_ = nullptr;
};

}  // namespace spindle
