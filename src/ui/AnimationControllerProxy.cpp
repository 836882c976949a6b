/*
 * Starts a state on "Base Layer" and reads the length only afterwards, so that it belongs to the
 * state then current.
 */
#include "ui/AnimationControllerProxy.h"

namespace spindle {

void AnimationControllerProxy::Play(std::string_view stateName, float& duration, float normalizedTime) {
    duration = 0;
    engine::Animator* a = animator.Get();
    if (!a) return;
    const int layer = a->GetLayerIndex("Base Layer");
    a->Play(stateName, layer, normalizedTime);
    duration = a->GetCurrentAnimatorStateInfo(layer).length;
}

}  // namespace spindle
