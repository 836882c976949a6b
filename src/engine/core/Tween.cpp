/*
 * Drives tweens from a shared list that Tweens::Update walks once per call. Each tween uses up its
 * delay, reads its start values through Begin, then turns elapsed time into t and passes the eased
 * value to its setter until its loops are done. A sequence is itself a tween: its t becomes a time
 * within its steps, and it advances the members by the difference. Finished tweens are only
 * flagged at first and leave the list at the end of Update, so callbacks can kill or add tweens
 * while the list is being walked.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Apart from rounding, each ease maps 0 to 0 and 1 to 1, so a tween starts and ends on its exact
// values whichever curve it uses.
float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    const float u = t - 1;
    return u * u * u + 1;
}
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }
float InSine(float t) { return 1 - std::cos(t * PI / 2); }
float OutSine(float t) { return std::sin(t * PI / 2); }
float InOutSine(float t) { return -(std::cos(PI * t) - 1) / 2; }
constexpr float kBack = 1.70158f;
// Dips below 0 before rising: t = 0.5 gives about -0.088. Setters must therefore accept values
// outside the range between start and end.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float OutBack(float t) {
    const float u = t - 1;
    // The mirror image of InBack, overshooting the end: t = 0.5 gives about 1.088.
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
float InOutBack(float t) {
    const float s = kBack * 1.525f;
    if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((s + 1) * u - s));
    }
    const float u = 2 * t - 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}
float OutBounce(float t) {
    // Four parabolas that meet at 1. The later ones dip to 0.75, 0.9375 and 0.984375, so the
    // bounces get smaller.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float OutElastic(float t) {
    // The formula alone would end near 1.0005 at t = 1, so the end points are returned directly.
    if (t <= 0 || t >= 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
}
// Without the test, t = 0 would give 2^-10, about 0.001, and the value would jump at the start.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

// Indexed by the numeric value of Ease, so the order must match the enum exactly.
constexpr EaseFunction kEases[] = {Linear,     InQuad,    OutQuad,    InOutQuad, InCubic, OutCubic,
                                   InOutCubic, InSine,    OutSine,    InOutSine, InBack,  OutBack,
                                   InOutBack,  OutBounce, OutElastic, InExpo,    OutExpo};

std::vector<TweenPtr>& Running() {
    // Holding shared pointers keeps a tween alive while it runs, even if the caller drops the
    // returned one.
    static std::vector<TweenPtr> running;
    return running;
}
// A tween put into a sequence is driven by the sequence alone.
void Detach(const TweenPtr& t) {
    auto& r = Running();
    r.erase(std::remove(r.begin(), r.end(), t), r.end());
}
}  // namespace

EaseFunction EaseFn(Ease e) { return kEases[static_cast<int>(e)]; }

Tween::Tween(float duration, Apply apply, Capture capture)
    : duration_(std::max(0.0f, duration)),
      apply_(std::move(apply)),
      capture_(std::move(capture)),
      ease_(EaseFn(Ease::OutQuad)) {}

Tween& Tween::SetTarget(const Object* target) {
    // A separate flag tells a tween without a target, which never ends through TargetGone, from
    // one whose target has died.
    hasTarget_ = target != nullptr;
    targetId_ = target ? target->InstanceId() : 0;
    return *this;
}

bool Tween::TargetGone() const { return hasTarget_ && !Object::IsAlive(targetId_); }

void Tween::Begin() {
    if (capture_) capture_();
}

void Tween::Evaluate(float t) {
    if (apply_) apply_(ease_(t));
}

void Tween::Finish(bool runCompletion) {
    if (finished_) return;
    // Set before the callback, so a Kill of this tween from within onComplete_ returns at once and
    // the callback runs only once.
    finished_ = true;
    if (runCompletion) {
        completed_ = true;
        if (onComplete_) onComplete_();
    }
}

// Without complete, the animated value stays where it was and onComplete_ does not run.
void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete && !TargetGone()) {
        // A tween killed during its delay has not read its start values yet, and the setter needs
        // them.
        if (!started_) {
            started_ = true;
            Begin();
        }
        // An even number of yoyo loops ends back at the start: with 2 loops, t goes 0 to 1 and
        // then 1 to 0. Endless loops have a negative count and jump to 1.
        Evaluate(loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0 ? 0.0f : 1.0f);
    }
    // The target is tested again because the setter just run may have destroyed it.
    Finish(complete && !TargetGone());
}

bool Tween::Advance(float dt) {
    if (finished_) return false;
    if (TargetGone()) {
        finished_ = true;
        return false;
    }
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return true;
        // The part of the step beyond the delay counts as running time: 0.1 s of delay left and a
        // step of 0.25 s leave 0.15 s.
        dt = -delay_;
        delay_ = 0;
    }
    if (!started_) {
        started_ = true;
        Begin();
    }
    elapsed_ += dt;
    // Several loops may end in one long frame.
    while (true) {
        // Odd loops of a yoyo run backwards; loopsDone_ is 0 during the first, which runs
        // forwards.
        const bool reversed = loopType_ == LoopType::Yoyo && (loopsDone_ % 2 == 1);
        if (duration_ <= 0 || elapsed_ < duration_) {
            const float t = duration_ <= 0 ? 1.0f : elapsed_ / duration_;
            if (duration_ > 0) {
                Evaluate(reversed ? 1 - t : t);
                return true;
            }
        }
        // Reached when a loop ends. The exact end value is applied here, since elapsed_ has
        // usually passed duration_.
        Evaluate(reversed ? 0.0f : 1.0f);
        // The setter may have destroyed the target, in which case the completion callback must not
        // run.
        if (TargetGone()) {
            finished_ = true;
            return false;
        }
        ++loopsDone_;
        // A negative loops_ never passes this test, so the tween goes on until it is killed or
        // loses its target.
        if (loops_ >= 0 && loopsDone_ >= loops_) {
            Finish(true);
            return false;
        }
        // Carries the surplus into the next loop. With a duration of 1 s and 2.25 s elapsed, two
        // loops end in this call and the third starts at 0.25.
        elapsed_ = duration_ > 0 ? elapsed_ - duration_ : 0;
        if (loopType_ == LoopType::Restart) Begin();
        if (duration_ <= 0) return true;  // an empty looping tween ends one loop a frame
    }
}

// ---- Sequence ----

Sequence::Sequence() : Tween(0, {}) { ease_ = EaseFn(Ease::Linear); }

void Sequence::Recompute() {
    // The steps run one after another, so the total is the sum of their lengths. Evaluate relies
    // on it to turn t back into seconds.
    duration_ = 0;
    for (auto& s : steps_) duration_ += s.length;
}

Sequence& Sequence::Append(const TweenPtr& t) {
    Detach(t);
    Step s;
    // Advance counts delay_ down to 0, so the original is kept for Begin to restore.
    t->initialDelay_ = t->delay_;
    s.group.push_back(t);
    s.length = t->Duration() + t->delay_;
    steps_.push_back(std::move(s));
    Recompute();
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& t) {
    if (steps_.empty()) return Append(t);
    Detach(t);
    t->initialDelay_ = t->delay_;
    steps_.back().group.push_back(t);
    // A step lasts as long as its slowest member: joining a 0.5 s tween with 0.8 s of delay to a 1
    // s step makes it 1.3 s.
    steps_.back().length = std::max(steps_.back().length, t->Duration() + t->delay_);
    Recompute();
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Step s;
    s.length = std::max(0.0f, seconds);
    // The step has an empty group, so time passes without anything being advanced.
    steps_.push_back(std::move(s));
    Recompute();
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    Step s;
    s.callback = std::move(f);
    // The length stays 0, so the total is unchanged and the next step starts at the same moment.
    steps_.push_back(std::move(s));
    return *this;
}

void Sequence::Begin() {
    // A new loop: every member starts again and reads its start values afresh.
    for (auto& s : steps_) {
        s.fired = false;
        // Gives each member its progress slot, which RunStepsUntil indexes. Steps and members must
        // therefore be added before the sequence begins.
        s.progress.assign(s.group.size(), 0.0f);
        for (auto& t : s.group) {
            t->started_ = t->finished_ = t->completed_ = false;
            t->elapsed_ = 0;
            t->loopsDone_ = 0;
            t->delay_ = t->initialDelay_;
        }
    }
}

// Walks from the first step on each call, so a long frame that skips over several steps still runs
// them all in order.
void Sequence::RunStepsUntil(float time) {
    float stepStart = 0;
    for (auto& s : steps_) {
        // A step starting exactly at this time still runs, which lets a callback at the very end
        // of the sequence fire.
        if (stepStart > time) break;
        if (s.callback && !s.fired) {
            // Marked first, because later calls in the same loop pass this step again.
            s.fired = true;
            s.callback();
        }
        for (size_t i = 0; i < s.group.size(); ++i) {
            // Capped at the step's length, so a member is not advanced with time that belongs to
            // later steps.
            const float local = std::min(time - stepStart, s.length);
            // The started_ test lets a member of zero length run once, although its progress never
            // rises above 0.
            if (local > s.progress[i] || !s.group[i]->started_) {
                // Members take time differences, not positions. At time 1.5 in a step that began
                // at 1, a member already advanced by 0.3 gets 0.2.
                s.group[i]->Advance(local - s.progress[i]);
                s.progress[i] = local;
            }
        }
        stepStart += s.length;
    }
}

void Sequence::Evaluate(float t) { RunStepsUntil(t * duration_); }

// ---- Tweens ----

TweenPtr Tweens::Add(TweenPtr t) {
    Running().push_back(t);
    return t;
}

SequencePtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Running().push_back(s);
    return s;
}

void Tweens::Update(float dt, float unscaledDt) {
    // Walk a snapshot: callbacks may add or kill tweens.
    const auto snapshot = Running();
    for (const auto& t : snapshot) {
        // A tween killed by an earlier callback in this pass is still in the snapshot and must be
        // skipped.
        if (!t->IsActive()) continue;
        t->Advance(t->Unscaled() ? unscaledDt : dt);
    }
    auto& r = Running();
    // Removal waits until the walk is over; tweens added during it stay in the list and get their
    // first step in the next Update.
    r.erase(std::remove_if(r.begin(), r.end(), [](const TweenPtr& t) { return !t->IsActive(); }), r.end());
}

void Tweens::KillAll(bool complete) {
    const auto snapshot = Running();
    for (auto& t : snapshot) t->Kill(complete);
    Running().clear();
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    // Killing a game object's tweens includes those on its transform.
    uint64_t alsoId = 0;
    // Tweens made by Move, Scale and the like have the transform as target, which has an instance
    // id of its own.
    if (const auto* go = dynamic_cast<const GameObject*>(target)) alsoId = go->transform()->InstanceId();
    int n = 0;
    const auto snapshot = Running();
    for (auto& t : snapshot) {
        // Finished tweens stay listed until the next Update and must not be counted as killed
        // again.
        if (!t->IsActive()) continue;
        if (t->TargetId() == target->InstanceId() || (alsoId != 0 && t->TargetId() == alsoId)) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::KillById(const std::string& id, bool complete) {
    int n = 0;
    const auto snapshot = Running();
    for (auto& t : snapshot)
        if (t->IsActive() && t->Id() == id) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

size_t Tweens::Count() {
    return static_cast<size_t>(
        std::count_if(Running().begin(), Running().end(), [](const TweenPtr& t) { return t->IsActive(); }));
}

static TweenPtr Make(float duration, Tween::Apply apply, Tween::Capture capture = {}) {
    return std::make_shared<Tween>(duration, std::move(apply), std::move(capture));
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> f) {
    auto t = Make(seconds, {});
    // The timer's action is its completion callback, so calling OnComplete on the returned tween
    // replaces f, and a plain Kill cancels it.
    t->OnComplete(std::move(f));
    return Add(t);
}

TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Add(Make(duration, [=](float e) { setter(LerpUnclamped(from, to, e)); }));
}

TweenPtr Tweens::ColorTo(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return Add(Make(duration, [=](float e) {
        setter(Color(LerpUnclamped(from.r, to.r, e), LerpUnclamped(from.g, to.g, e), LerpUnclamped(from.b, to.b, e),
                     LerpUnclamped(from.a, to.a, e)));
    }));
}

TweenPtr Tweens::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
    // Shared by both lambdas, so the value that the capture reads when the tween begins is the one
    // the setter starts from.
    auto start = std::make_shared<float>(0.0f);
    auto t = Make(
        duration, [=](float e) { setter(LerpUnclamped(*start, end, e)); }, [=] { *start = getter(); });
    t->SetTarget(target);
    return Add(t);
}

// Transform tweens hold a Ref and read their start value when they begin.
template <typename V, typename Get, typename Set>
static TweenPtr TransformTween(Transform* tr, V end, float duration, Get get, Set set) {
    // Looked up again on each call, so both lambdas do nothing once the transform is gone.
    Ref<Transform> ref(tr);
    auto start = std::make_shared<V>();
    auto t = Make(
        duration,
        [=](float e) {
            if (auto* x = ref.Get()) set(x, *start + (end - *start) * e);
        },
        [=] {
            if (auto* x = ref.Get()) *start = get(x);
        });
    t->SetTarget(tr);
    return Tweens::Add(t);
}

TweenPtr Tweens::Move(Transform* tr, const Vector3& to, float d) {
    return TransformTween(
        tr, to, d, [](Transform* x) { return x->Position(); }, [](Transform* x, Vector3 v) { x->SetPosition(v); });
}
TweenPtr Tweens::LocalMove(Transform* tr, const Vector3& to, float d) {
    return TransformTween(
        tr, to, d, [](Transform* x) { return x->LocalPosition(); },
        [](Transform* x, Vector3 v) { x->SetLocalPosition(v); });
}
// Reads the current position and changes x alone, so it can run together with LocalMoveY on the
// same transform.
TweenPtr Tweens::LocalMoveX(Transform* tr, float to, float d) {
    return TransformTween(
        tr, to, d, [](Transform* x) { return x->LocalPosition().x; },
        [](Transform* x, float v) {
            auto p = x->LocalPosition();
            p.x = v;
            x->SetLocalPosition(p);
        });
}
TweenPtr Tweens::LocalMoveY(Transform* tr, float to, float d) {
    return TransformTween(
        tr, to, d, [](Transform* x) { return x->LocalPosition().y; },
        [](Transform* x, float v) {
            auto p = x->LocalPosition();
            p.y = v;
            x->SetLocalPosition(p);
        });
}
TweenPtr Tweens::Scale(Transform* tr, const Vector3& to, float d) {
    return TransformTween(
        tr, to, d, [](Transform* x) { return x->LocalScale(); }, [](Transform* x, Vector3 v) { x->SetLocalScale(v); });
}
TweenPtr Tweens::LocalRotate(Transform* tr, const Vector3& eulerTo, float d) {
    Ref<Transform> ref(tr);
    auto start = std::make_shared<Quaternion>();
    const Quaternion end = Euler(eulerTo);
    auto t = Make(
        d,
        [=](float e) {
            // Slerp turns at an even rate along the shorter arc, so a 270 degree target is reached
            // by turning 90 degrees the other way.
            if (auto* x = ref.Get()) x->SetLocalRotation(glm::slerp(*start, end, e));
        },
        [=] {
            if (auto* x = ref.Get()) *start = x->LocalRotation();
        });
    t->SetTarget(tr);
    return Add(t);
}

float Tweens::PunchCurve(float t, int vibrato, float elasticity) {
    // A decaying oscillation that starts and ends at 0; elasticity scales the
    // swings past the rest position (0: never swings back past it).
    if (t <= 0 || t >= 1) return 0;
    // vibrato counts half swings, with at least one. For vibrato 2 and elasticity 0.5, t = 0.25
    // gives 1 * 0.75 = 0.75, and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
    const float s = std::sin(t * PI * static_cast<float>(std::max(1, vibrato)));
    const float decay = 1 - t;
    return (s >= 0 ? s : s * std::clamp(elasticity, 0.0f, 1.0f)) * decay;
}

TweenPtr Tweens::PunchRotation(Transform* tr, const Vector3& punch, float d, int vibrato, float elasticity) {
    Ref<Transform> ref(tr);
    auto start = std::make_shared<Quaternion>();
    auto t = Make(
        d,
        [=](float e) {
            // Multiplied on the right of the start rotation, so the shake is about the transform's
            // own axes.
            if (auto* x = ref.Get()) x->SetLocalRotation(*start * Euler(punch * PunchCurve(e, vibrato, elasticity)));
        },
        [=] {
            if (auto* x = ref.Get()) *start = x->LocalRotation();
        });
    // PunchCurve needs raw t; the default OutQuad would squeeze the early swings together.
    t->SetTarget(tr).SetEase(Ease::Linear);
    return Add(t);
}

TweenPtr Tweens::PunchScale(Transform* tr, const Vector3& punch, float d, int vibrato, float elasticity) {
    Ref<Transform> ref(tr);
    auto start = std::make_shared<Vector3>();
    auto t = Make(
        d,
        [=](float e) {
            // Offsets are added to the captured scale: from 1, with a punch of 0.2 and a curve
            // value of 0.75, the scale is 1.15. The curve is 0 at t = 1, so the start scale
            // returns exactly.
            if (auto* x = ref.Get()) x->SetLocalScale(*start + punch * PunchCurve(e, vibrato, elasticity));
        },
        [=] {
            if (auto* x = ref.Get()) *start = x->LocalScale();
        });
    t->SetTarget(tr).SetEase(Ease::Linear);
    return Add(t);
}

}  // namespace engine
