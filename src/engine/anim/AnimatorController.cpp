#include "engine/anim/AnimatorController.h"

#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/storage/JsonReader.h"

namespace engine {

int AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed) {
    // The hash comes from the Animator's own function, because Play looks states up by it.
    states_.push_back({name, Animator::StringToHash(name), std::move(clip), speed});
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::FindStateByName(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int nameHash) const {
    // When two states share a hash, the one added first is found.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::SetDefaultState(const std::string& name) {
    const int i = FindStateByName(name);
    // An unknown name leaves the earlier default in place.
    if (i < 0) return false;
    defaultState_ = i;
    return true;
}

bool AnimatorController::AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                                       float exitTime, bool toSelf) {
    AnimatorTransitionDef t;
    t.from = from == "Any" ? -1 : FindStateByName(from);
    t.to = FindStateByName(to);
    // A failed lookup also gives -1, the value for Any State, so the name itself has to tell the
    // two apart.
    if ((t.from < 0 && from != "Any") || t.to < 0) return false;
    t.triggerHash = trigger.empty() ? 0 : Animator::StringToHash(trigger);
    // From a named state, no trigger and no time means leaving at 1; a trigger alone may fire at
    // once; a trigger with 0.5 needs both. From Any, only a given time counts.
    t.hasExitTime = exitTime >= 0 || (trigger.empty() && t.from >= 0);
    t.exitTime = exitTime >= 0 ? exitTime : 1.0f;
    t.toSelf = toSelf;
    // An Any State transition needs a trigger, or it would fire every frame.
    if (t.from < 0 && t.triggerHash == 0) return false;
    transitions_.push_back(t);
    return true;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name, const nlohmann::json& j) {
    auto ctrl = std::make_shared<AnimatorController>(name);
    if (!j.is_object()) return ctrl;
    // Named clips are read first so that several states can share one.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    if (j.contains("clips") && j["clips"].is_object())
        for (const auto& [clipName, body] : j["clips"].items())
            clips[clipName] = AnimationClip::FromJson(clipName, body);
    if (j.contains("states") && j["states"].is_array()) {
        for (const auto& s : j["states"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) continue;
            const std::string stateName = s["name"];
            std::shared_ptr<const AnimationClip> clip;
            // A string picks a shared clip, an object is read as the state's own clip, and
            // otherwise a shared clip with the state's name is used. A state left without a clip
            // is still added, so transitions naming it resolve.
            if (s.contains("clip") && s["clip"].is_string()) {
                auto it = clips.find(s["clip"].get<std::string>());
                if (it != clips.end())
                    clip = it->second;
                else
                    std::fprintf(stderr, "anim: %s: state %s names a missing clip\n", name.c_str(), stateName.c_str());
            } else if (s.contains("clip") && s["clip"].is_object()) {
                clip = AnimationClip::FromJson(stateName, s["clip"]);
            } else if (auto it = clips.find(stateName); it != clips.end()) {
                clip = it->second;
            }
            const float speed = s.contains("speed") && s["speed"].is_number() ? s["speed"].get<float>() : 1.0f;
            ctrl->AddState(stateName, clip, speed);
        }
    }
    if (j.contains("default") && j["default"].is_string()) ctrl->SetDefaultState(j["default"]);
    if (j.contains("transitions") && j["transitions"].is_array()) {
        for (const auto& t : j["transitions"]) {
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) continue;
            // A missing source means Any State, so such an entry also needs a trigger to be
            // accepted.
            const std::string from = t.contains("from") && t["from"].is_string() ? t["from"].get<std::string>() : "Any";
            const std::string trigger =
                t.contains("trigger") && t["trigger"].is_string() ? t["trigger"].get<std::string>() : "";
            const float exitTime =
                t.contains("exitTime") && t["exitTime"].is_number() ? t["exitTime"].get<float>() : -1;
            const bool toSelf = t.contains("toSelf") && t["toSelf"].is_boolean() && t["toSelf"].get<bool>();
            if (!ctrl->AddTransition(from, t["to"], trigger, exitTime, toSelf))
                std::fprintf(stderr, "anim: %s: transition %s -> %s skipped\n", name.c_str(), from.c_str(),
                             t["to"].get<std::string>().c_str());
        }
    }
    return ctrl;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
    std::string why;
    const auto doc = JsonReader::ReadFile(path, {}, &why);
    if (!doc) {
        std::fprintf(stderr, "anim: %s: %s\n", path.c_str(), why.c_str());
        return nullptr;
    }
    const nlohmann::json& j = *doc;
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return FromJson(name, j);
}

}  // namespace engine
