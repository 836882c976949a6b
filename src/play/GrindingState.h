#pragma once
// The second stage: the piece keeps spinning and the player sands it with the
// sponge, whose width the HUD's slider sets. Replay restores the profile as
// turning left it.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "lathe/MathExtension.h"
#include "play/PlayState.h"

namespace spindle {

class TurningController;
class SpongeButtonGroup;

class GrindingState : public PlayState {
public:
    using PlayState::PlayState;

    engine::Ref<engine::GameObject> targetGo;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> spongeSpawnTransform;
    engine::Prefab spongeTemplate;

    engine::Ref<engine::GameObject> spongeObj;
    engine::Ref<TurningController> turningController;
    std::optional<GridPath> originalPolygon;
    engine::Ref<SpongeButtonGroup> spongeButtonGroup;

    static constexpr float SET_UP_DELAY = 0.25f;

    void Enter() override;
    void Exit() override;
    void Update() override;
    void Reset() override;
    int StepNumber() const override { return 3; }

private:
    engine::Routine SetUp();
    void SpawnSponge();
};

}  // namespace spindle
