/*
 * Builds the list of curve bindings that make up a clip, either one call at a time or from JSON.
 * FromJson reads the clip settings, parses each curve and passes it to AddCurve, which turns the
 * property name into a transform channel or keeps it as a named float. Length falls back on the
 * stored curves when no length was set.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine {

float AnimationClip::Length() const {
    // Negative means not set, so an explicit 0 counts as a real length. Otherwise the curves are
    // scanned on every call, and a clip without curves gives 0.
    if (length_ >= 0) return length_;
    float end = 0;
    for (const auto& b : bindings_) end = std::max(end, b.curve.EndTime());
    return end;
}

void AnimationClip::AddCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
    struct Named {
        const char* name;
        AnimChannel channel;
    };
    static const Named kChannels[] = {
        {"position.x", AnimChannel::PositionX}, {"position.y", AnimChannel::PositionY},
        {"position.z", AnimChannel::PositionZ}, {"rotation.x", AnimChannel::RotationX},
        {"rotation.y", AnimChannel::RotationY}, {"rotation.z", AnimChannel::RotationZ},
        {"scale.x", AnimChannel::ScaleX},       {"scale.y", AnimChannel::ScaleY},
        {"scale.z", AnimChannel::ScaleZ},
    };
    // The shorthand becomes three separate bindings, each with its own copy of the curve.
    if (property == "scale") {
        for (const char* axis : {"scale.x", "scale.y", "scale.z"}) AddCurve(path, axis, curve);
        return;
    }
    for (const auto& n : kChannels)
        if (property == n.name) {
            bindings_.push_back({path, n.channel, {}, std::move(curve)});
            return;
        }
    // A name outside the table is not checked here, so a misspelt channel is stored as a named
    // property.
    bindings_.push_back({path, AnimChannel::Property, property, std::move(curve)});
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& name, const nlohmann::json& j) {
    auto clip = std::make_shared<AnimationClip>(name);
    if (!j.is_object()) return clip;
    // Clamped at 0 because a negative stored length would read as not set.
    if (j.contains("length") && j["length"].is_number()) clip->SetLength(std::max(0.0f, j["length"].get<float>()));
    if (j.contains("loop") && j["loop"].is_boolean()) clip->SetLoop(j["loop"].get<bool>());
    if (!j.contains("curves") || !j["curves"].is_array()) return clip;
    for (const auto& c : j["curves"]) {
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) continue;
        AnimationCurve curve;
        const CurveInterp interp = c.contains("interp") && c["interp"].is_string()
                                       ? ParseCurveInterp(c["interp"], CurveInterp::Linear)
                                       : CurveInterp::Linear;
        // An empty key list parses successfully, hence the separate Empty test. The curve's interp
        // is only a default: a "keys" object can carry its own.
        if (!c.contains("keys") || !curve.FromJson(c["keys"], interp) || curve.Empty()) {
            std::fprintf(stderr, "anim: clip %s: curve %s has no usable keys\n", name.c_str(),
                         c["property"].get<std::string>().c_str());
            continue;
        }
        const std::string path = c.contains("path") && c["path"].is_string() ? c["path"].get<std::string>() : "";
        clip->AddCurve(path, c["property"].get<std::string>(), std::move(curve));
    }
    return clip;
}

}  // namespace engine
