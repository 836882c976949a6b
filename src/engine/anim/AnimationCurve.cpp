/*
 * Stores keyframes in time order and samples a value between them. SetKeys, AddKey and EaseInOut
 * each keep the keys sorted, which Evaluate relies on for its binary search. FromJson validates a
 * whole key list before handing it to SetKeys, then works out slopes for smooth curves that came
 * without any.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterp interp) { SetKeys(std::move(keys), interp); }

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.keys_ = {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
    // The keys are written directly, without SetKeys, so reversed times have to be put in order
    // here.
    if (c.keys_[1].time < c.keys_[0].time) std::swap(c.keys_[0], c.keys_[1]);
    c.interp_ = CurveInterp::Smooth;
    return c;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys, CurveInterp interp) {
    // The stable sort keeps keys with equal times in the order given, and that order decides which
    // value a jump lands on. Tangents are stored as passed in.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
    interp_ = interp;
}

void AnimationCurve::AddKey(float time, float value) {
    // Goes after any key at the same time. Its tangents are zero, so a smooth curve runs flat
    // through it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(it, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two checks above guarantee a key on both sides. With keys (0,0), (1,5), (1,9), (2,9),
    // time 1 picks the second key at 1 and gives 9, while times just before it approach 5.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0 || interp_ == CurveInterp::Step) return a.value;
    const float u = (time - a.time) / span;
    if (interp_ == CurveInterp::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite on the unit interval; tangents are per second, so scale by the span.
    const float u2 = u * u, u3 = u2 * u;
    // With flat tangents from 0 to 10 over one second, u = 0.25 gives h01 = 0.15625 and a value of
    // 1.5625, where a linear curve would give 2.5.
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

CurveInterp ParseCurveInterp(const std::string& name, CurveInterp fallback) {
    if (name == "linear") return CurveInterp::Linear;
    if (name == "step") return CurveInterp::Step;
    if (name == "smooth") return CurveInterp::Smooth;
    return fallback;
}

bool AnimationCurve::FromJson(const nlohmann::json& j, CurveInterp defaultInterp) {
    // Cleared first so that every failing return leaves the curve empty; new keys collect in a
    // local list until all of them have passed.
    keys_.clear();
    const nlohmann::json* list = &j;
    CurveInterp interp = defaultInterp;
    if (j.is_object()) {
        if (!j.contains("keys")) return false;
        list = &j["keys"];
        if (j.contains("interp") && j["interp"].is_string()) interp = ParseCurveInterp(j["interp"], defaultInterp);
    }
    if (!list->is_array()) return false;
    std::vector<Keyframe> keys;
    bool tangentsGiven = false;
    for (const auto& k : *list) {
        if (!k.is_array() || k.size() < 2 || !k[0].is_number() || !k[1].is_number()) return false;
        Keyframe kf{k[0].get<float>(), k[1].get<float>()};
        // A single key with both tangents turns off the computed slopes for the whole curve, and
        // keys without them stay flat.
        if (k.size() >= 4 && k[2].is_number() && k[3].is_number()) {
            kf.inTangent = k[2].get<float>();
            kf.outTangent = k[3].get<float>();
            tangentsGiven = true;
        }
        if (!std::isfinite(kf.time) || !std::isfinite(kf.value)) return false;
        keys.push_back(kf);
    }
    SetKeys(std::move(keys), interp);
    if (interp == CurveInterp::Smooth && !tangentsGiven) {
        // Slopes from the neighbours, flat at the ends: a smooth path through every key.
        for (size_t i = 1; i + 1 < keys_.size(); ++i) {
            // For keys (0,0), (1,4), (3,6) the middle slope is (6 - 0) / 3 = 2 per second.
            const float dt = keys_[i + 1].time - keys_[i - 1].time;
            const float slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
            keys_[i].inTangent = keys_[i].outTangent = slope;
        }
    }
    return true;
}

}  // namespace engine
