#pragma once
// Plays a named state of the animator on its object on demand and reports the
// state's length (the stage transitions time themselves by it).
// Lifecycle: Awake (takes the animator of its object).
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spindle {

class AnimationControllerProxy : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void Awake() override { animator = GetComponent<engine::Animator>(); }

    // Plays `stateName` on "Base Layer" from `normalizedTime`; `duration` gets
    // the length in seconds of the state the animator is in right after (0 without one).
    void Play(std::string_view stateName, float& duration, float normalizedTime = 0);
    // Switches the animator (not this proxy) on or off; switched off, it holds
    // the pose the animation left.
    void SetEnabled(bool enable) {
        if (animator) animator->SetEnabled(enable);
    }
};

}  // namespace spindle
