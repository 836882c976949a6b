#pragma once
// A float over time from keyframes: linear, stepped, or smooth (cubic Hermite
// through the keys' tangents). Outside the keys the curve holds its end values.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class CurveInterp { Linear, Step, Smooth };

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per second) into and out of the key; Smooth curves only.
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterp interp = CurveInterp::Linear);
    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and stop between two keys (flat tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Keys sorted by time; Smooth curves without given tangents get slopes
    // from their neighbours (flat at the ends).
    void SetKeys(std::vector<Keyframe> keys, CurveInterp interp);
    void AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    CurveInterp Interp() const { return interp_; }
    bool Empty() const { return keys_.empty(); }
    // Time of the last key (0 when empty).
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    float Evaluate(float time) const;

    // From JSON: [[t, v], [t, v, in, out], ...] or {"keys": [...], "interp": "linear|step|smooth"}.
    // Returns false (and leaves the curve empty) when the value has neither shape.
    bool FromJson(const nlohmann::json& j, CurveInterp defaultInterp = CurveInterp::Linear);

private:
    std::vector<Keyframe> keys_;
    CurveInterp interp_ = CurveInterp::Linear;
};

// Parses "linear", "step" or "smooth"; anything else gives `fallback`.
CurveInterp ParseCurveInterp(const std::string& name, CurveInterp fallback);

}  // namespace engine
