#pragma once
// Plays an AnimatorController on its object: one current state per the single
// layer "Base Layer", advanced each Update by dt x speed, with transitions
// taken on triggers or exit times. Clips write the transforms and named float
// properties of the object and its children.
// Lifecycle: OnEnable starts the default state (or the state asked for by a
// Play while inactive) and applies its pose; Update advances and applies;
// OnDisable clears triggers. A disabled animator leaves the pose as it is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // hash of "Base Layer.<name>"
    // Seconds played / length; keeps counting past 1 (a looping state's
    // integer part is the number of loops done).
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    // The hash the animator uses for state and trigger names (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Starts the controller's default state (when active).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Switches to `state` at once, at `normalizedTime` of it, and applies its pose
    // now; an unknown state is ignored. Layer -1 or 0 is the base layer.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void Play(int stateHash, int layer = 0, float normalizedTime = 0);
    // Triggers stay set until a transition uses them or they are reset.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;

    // 0 for "Base Layer", else -1.
    int GetLayerIndex(std::string_view layerName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Playback speed multiplier (>= 0).
    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }
    // Keep state and triggers when disabled and re-enabled (default: restart).
    bool KeepStateOnDisable() const { return keepState_; }
    void SetKeepStateOnDisable(bool k) { keepState_ = k; }

    // Advances by `dt` seconds (before speed), takes a transition if due, applies the pose.
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct TransformTrack {
        Ref<Transform> target;
        const AnimationCurve* curves[9] = {};  // position xyz, rotation xyz, scale xyz
        Vector3 restEuler{0, 0, 0};
    };
    struct PropertyTrack {
        AnimatedProperty::Target target;
        const AnimationCurve* curve = nullptr;
    };
    const AnimatorStateDef* Current() const;
    float CurrentLength() const;
    void Enter(int state, float seconds);
    void Bind();
    void ApplyPose();
    bool TryTransition();

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    float time_ = 0;  // seconds into the current state
    int pendingState_ = -1;
    float pendingNormalized_ = 0;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepState_ = false;
    std::vector<int> triggers_;
    std::vector<TransformTrack> transformTracks_;
    std::vector<PropertyTrack> propertyTracks_;
};

}  // namespace engine
