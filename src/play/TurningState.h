#pragma once
// The first stage: the blank spins, the pattern's silhouette is shown over it,
// and the player carves with the chisel the chisel row picks.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "play/PlayState.h"

namespace spindle {

class TurningState : public PlayState {
public:
    using PlayState::PlayState;

    engine::Ref<engine::GameObject> targetGo;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> chiselSpawnTransform;
    engine::Ref<engine::GameObject> targetProjGo, patternProjGo_1, patternProjGo_2;
    engine::Ref<engine::GameObject> chiselGo;

    static constexpr float SPIN_DEGREES_PER_SECOND = 800.0f;
    static constexpr float SWAP_DROP = 10.0f;  // world units the old chisel drops out of view
    static constexpr float SWAP_SECONDS = 0.2f;

    void Enter() override;
    void Exit() override;
    void Update() override;
    void Reset() override;
    int StepNumber() const override { return 2; }

    // Swaps in a chisel made from `chiselTemplate` (nothing when it is already on the lathe).
    void ReplaceChisel(const engine::Prefab& chiselTemplate);
    bool IsReplacingChisel() const { return isReplacingChisel; }

private:
    engine::GameObject* SpawnChisel(const engine::Prefab& chiselTemplate, const engine::Vector3& at);
    bool isReplacingChisel = false;
};

}  // namespace spindle
