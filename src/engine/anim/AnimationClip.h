#pragma once
// A keyframed clip: curves on the transform (local position, Euler rotation in
// degrees, scale) and named float properties ("alpha") of the animated object
// and its children, addressed by a child path ("" for the object itself,
// "Panel/Icon" for a grandchild).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"

namespace engine {

enum class AnimChannel {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Property,  // a named float, see AnimatedProperty
};

struct CurveBinding {
    std::string path;
    AnimChannel channel = AnimChannel::Property;
    std::string property;  // the name for Property channels
    AnimationCurve curve;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Seconds; unless set, the time of the last key of any curve.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Adds a curve. `property` is "position.x|y|z", "rotation.x|y|z",
    // "scale.x|y|z", "scale" (all three axes) or any registered float name.
    void AddCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    const std::vector<CurveBinding>& Bindings() const { return bindings_; }

    // {"length": s, "loop": bool, "curves": [{"path": "", "property": "scale.x",
    //  "interp": "smooth", "keys": [[t, v], ...]}, ...]}. Curves with bad keys are skipped.
    static std::shared_ptr<AnimationClip> FromJson(const std::string& name, const nlohmann::json& j);

private:
    std::string name_;
    float length_ = -1;
    bool loop_ = false;
    std::vector<CurveBinding> bindings_;
};

}  // namespace engine
