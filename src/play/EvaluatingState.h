#pragma once
// The last stage: the finished piece moves to the presentation spot, the
// accuracy against the order is computed once, the results panel opens and
// the customer reacts.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "play/PlayState.h"

namespace spindle {

class EvaluatingState : public PlayState {
public:
    using PlayState::PlayState;

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> patternProjectionGo;
    // Raised after a replay from this stage has entered the new turning stage.
    static inline engine::Event<> OnReset;

    static constexpr float SPIN_DEGREES_PER_SECOND = 40.0f;

    void Enter() override;
    void Exit() override;
    void Update() override;
    void Reset() override;
    int StepNumber() const override { return 5; }
    bool Spinning() const { return rotateTarget; }
    float Accuracy() const { return accuracy; }

private:
    engine::Routine Schedule();
    bool rotateTarget = false;
    float accuracy = 0;
};

}  // namespace spindle
