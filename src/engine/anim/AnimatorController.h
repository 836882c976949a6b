#pragma once
// The state machine an Animator runs: named states (each a clip and a speed),
// triggers, and transitions between states. Shared read-only by animators.
// One layer, "Base Layer".
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorStateDef {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state of length 1
    float speed = 1;
};

struct AnimatorTransitionDef {
    int from = -1;        // state index; -1 is "Any State"
    int to = 0;           // state index
    int triggerHash = 0;  // 0: no trigger needed
    bool hasExitTime = false;
    float exitTime = 1;   // normalised time of `from` at which it may leave
    bool toSelf = false;  // an Any State transition may restart the current state
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    // Adds a state; the first one added is the default until SetDefaultState.
    int AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    bool SetDefaultState(const std::string& name);
    // `from` is a state name or "Any"; an empty trigger means exit time only;
    // exitTime < 0 means none. A transition from a state with neither leaves
    // at the end of the state (exit time 1). False if a state is unknown.
    bool AddTransition(const std::string& from, const std::string& to, const std::string& trigger = {},
                       float exitTime = -1, bool toSelf = false);

    const std::vector<AnimatorStateDef>& States() const { return states_; }
    const std::vector<AnimatorTransitionDef>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }
    // State index by short-name hash, or -1.
    int FindState(int nameHash) const;

    // {"clips": {"Name": {clip}}, "states": [{"name", "clip" (name or inline clip), "speed"}],
    //  "default": "Name", "transitions": [{"from", "to", "trigger", "exitTime", "toSelf"}]}.
    // A state without "clip" uses the clip of its own name when there is one.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& name, const nlohmann::json& j);
    // Reads a JSON file; nullptr when it is missing or not JSON.
    static std::shared_ptr<AnimatorController> Load(const std::string& path);

private:
    int FindStateByName(const std::string& name) const;
    std::string name_;
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransitionDef> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
