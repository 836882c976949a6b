/*
 * Runs one controller state at a time and writes its clip's curves onto transforms and properties.
 * Enter sets the state and its time, then has Bind resolve the clip's paths into tracks; ApplyPose
 * samples those tracks at the current time. Advance moves the time on, lets TryTransition switch
 * state at most once, and poses whichever state results. The tracks hold plain pointers to curves,
 * so a change of state or controller must rebuild or clear them before the next pose.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Bytes are taken as unsigned; a sign-extended byte above 127 would flip the upper bits and
    // give a different hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

const AnimatorStateDef* Animator::Current() const {
    // Null here means no state is running; callers rely on it to cover a missing controller as
    // well.
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->States().size())) return nullptr;
    return &controller_->States()[static_cast<size_t>(state_)];
}

float Animator::CurrentLength() const {
    const AnimatorStateDef* s = Current();
    if (!s) return 0;
    // A state without a clip counts as one second long, so exit times still work on it.
    return s->clip ? s->clip->Length() : 1.0f;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    // The old tracks point at curves of the previous controller's clips and must not outlive the
    // switch.
    transformTracks_.clear();
    propertyTracks_.clear();
    triggers_.clear();
    // While inactive nothing is entered; state_ stays -1, which makes OnEnable pick a starting
    // state.
    if (controller_ && IsActiveAndEnabled() && !controller_->States().empty()) {
        Enter(controller_->DefaultState(), 0);
        ApplyPose();
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Play(StringToHash(state), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!controller_ || layer > 0) return;
    const int s = controller_->FindState(stateHash);
    if (s < 0) return;
    if (!IsActiveAndEnabled()) {
        // Remembered: an animator enabled later starts here instead of the default state.
        pendingState_ = s;
        pendingNormalized_ = normalizedTime;
        return;
    }
    // The start is given as a fraction of the length: 0.5 of a 2 second clip enters at 1 second.
    // Negative values start at 0.
    const float length = controller_->States()[static_cast<size_t>(s)].clip
                             ? controller_->States()[static_cast<size_t>(s)].clip->Length()
                             : 1.0f;
    Enter(s, std::max(0.0f, normalizedTime) * length);
    ApplyPose();
}

void Animator::SetTrigger(int hash) {
    // Each hash is stored once, so setting a trigger twice before it is used still pays for a
    // single transition.
    if (!IsTriggerSet(hash)) triggers_.push_back(hash);
}

void Animator::ResetTrigger(int hash) { std::erase(triggers_, hash); }

bool Animator::IsTriggerSet(int hash) const {
    return std::find(triggers_.begin(), triggers_.end(), hash) != triggers_.end();
}

int Animator::GetLayerIndex(std::string_view layerName) const { return layerName == "Base Layer" ? 0 : -1; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorStateDef* s = Current();
    if (!s || layer != 0) return info;
    info.shortNameHash = s->nameHash;
    info.fullPathHash = StringToHash("Base Layer." + s->name);
    info.length = CurrentLength();
    // A state of zero length reads as finished instead of dividing by zero.
    info.normalizedTime = info.length > 0 ? time_ / info.length : 1.0f;
    info.speed = s->speed;
    info.loop = s->clip && s->clip->Loop();
    return info;
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer == 0 && controller_ && controller_->FindState(stateHash) >= 0;
}

void Animator::Enter(int state, float seconds) {
    // Bind looks the clip up through state_, so the index must be set first. Posing is left to the
    // caller.
    state_ = state;
    time_ = seconds;
    Bind();
}

// Path lookups happen here, once per state change; the per-frame pose walks the tracks.
void Animator::Bind() {
    transformTracks_.clear();
    propertyTracks_.clear();
    const AnimatorStateDef* s = Current();
    if (!s || !s->clip) return;
    for (const CurveBinding& b : s->clip->Bindings()) {
        Transform* t = b.path.empty() ? transform() : transform()->Find(b.path);
        // A binding whose child is not found is dropped until the next Bind; the rest of the clip
        // still plays.
        if (!t) continue;
        if (b.channel == AnimChannel::Property) {
            if (auto target = AnimatedProperty::Resolve(*t->gameObject(), b.property))
                propertyTracks_.push_back({target, &b.curve});
            continue;
        }
        auto it = std::find_if(transformTracks_.begin(), transformTracks_.end(),
                               [&](const TransformTrack& tt) { return tt.target.Get() == t; });
        if (it == transformTracks_.end()) {
            // All curves for one transform share a track. The angles it has now are kept for the
            // rotation axes the clip does not key.
            transformTracks_.push_back({Ref<Transform>(t), {}, t->LocalEulerAngles()});
            it = transformTracks_.end() - 1;
        }
        // The channel's value is the slot index, so its order must match the groups ApplyPose
        // reads at 0, 3 and 6.
        it->curves[static_cast<int>(b.channel)] = &b.curve;
    }
}

void Animator::ApplyPose() {
    const AnimatorStateDef* s = Current();
    if (!s || !s->clip) return;
    const float length = s->clip->Length();
    // With a 2 second clip and time_ at 5, a looping clip is sampled at 1 second and any other at
    // 2.
    float t = time_;
    // Looping clips wrap; others hold their last frame.
    if (s->clip->Loop() && length > 0)
        t = std::fmod(time_, length);
    else
        t = std::min(time_, length);
    for (const TransformTrack& tt : transformTracks_) {
        Transform* tr = tt.target.Get();
        if (!tr) continue;
        // Overwrites only the keyed axes of v and reports whether there were any, so a group
        // without curves is never written and keeps values set elsewhere.
        auto channelGroup = [&](int first, Vector3 v) {
            bool any = false;
            for (int k = 0; k < 3; ++k)
                if (const AnimationCurve* c = tt.curves[first + k]) {
                    v[k] = c->Evaluate(t);
                    any = true;
                }
            return std::pair{any, v};
        };
        if (auto [any, p] = channelGroup(0, tr->LocalPosition()); any) tr->SetLocalPosition(p);
        // Unkeyed axes come from the angles saved at bind time, not from the transform's present
        // rotation.
        if (auto [any, e] = channelGroup(3, tt.restEuler); any) tr->SetLocalEulerAngles(e);
        if (auto [any, sc] = channelGroup(6, tr->LocalScale()); any) tr->SetLocalScale(sc);
    }
    for (const PropertyTrack& pt : propertyTracks_) pt.target.Apply(pt.curve->Evaluate(t));
}

bool Animator::TryTransition() {
    const float length = CurrentLength();
    const float nt = length > 0 ? time_ / length : 1.0f;
    // Transitions are tried in the order they were added, and the first whose conditions all hold
    // wins.
    for (const AnimatorTransitionDef& tr : controller_->Transitions()) {
        if (tr.from >= 0 && tr.from != state_) continue;
        // Without toSelf, an Any State transition into the running state is passed over and its
        // trigger stays set.
        if (tr.from < 0 && tr.to == state_ && !tr.toSelf) continue;
        if (tr.triggerHash != 0 && !IsTriggerSet(tr.triggerHash)) continue;
        if (tr.hasExitTime && nt < tr.exitTime) continue;
        // The trigger is used up only now, after every condition has passed; one still waiting for
        // its exit time keeps it.
        if (tr.triggerHash != 0) ResetTrigger(tr.triggerHash);
        float carried = 0;
        if (tr.hasExitTime) {
            // The state's pose at its exit point stays for whatever the next state
            // does not animate; time past that point carries into the next state.
            carried = std::max(0.0f, (nt - tr.exitTime) * length);
            time_ = tr.exitTime * length;
            ApplyPose();
        }
        Enter(tr.to, carried);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    const AnimatorStateDef* s = Current();
    // A current state implies a controller, which TryTransition uses without checking.
    if (!s) return;
    // Both speeds multiply dt: 0.1 seconds at speed 2 and state speed 0.5 adds 0.1. A negative
    // product leaves the time where it is.
    time_ += std::max(0.0f, dt * speed_ * s->speed);
    TryTransition();
    ApplyPose();
}

void Animator::OnEnable() {
    if (!controller_ || controller_->States().empty()) return;
    if (pendingState_ >= 0) {
        // Taking the request clears it, so a later enable does not start there again.
        const int s = std::exchange(pendingState_, -1);
        const auto& def = controller_->States()[static_cast<size_t>(s)];
        Enter(s, std::max(0.0f, pendingNormalized_) * (def.clip ? def.clip->Length() : 1.0f));
    } else if (!keepState_ || state_ < 0) {
        // Skipped when the state is kept: time_ and the bound tracks are as they were, and
        // playback resumes from them.
        Enter(controller_->DefaultState(), 0);
    }
    ApplyPose();
}

void Animator::Update() {
    Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::OnDisable() {
    if (!keepState_) triggers_.clear();
}

}  // namespace engine
