#pragma once
// Tweens animate a value over a normalised t in [0, 1] through a pure ease
// function. A sequence is a list of steps, each a group of tweens that run
// together; a timer is a tween with nothing to animate, so there is one kill
// path. A tween whose target is gone ends quietly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    InExpo,
    OutExpo
};
using EaseFunction = float (*)(float);
// The pure ease function for `ease`.
EaseFunction EaseFn(Ease ease);

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Apply = std::function<void(float easedT)>;  // applies the value at eased t
    using Capture = std::function<void()>;            // reads start values when the tween begins

    Tween(float duration, Apply apply, Capture capture = {});
    virtual ~Tween() = default;

    Tween& SetEase(Ease e) {
        ease_ = EaseFn(e);
        return *this;
    }
    Tween& SetEase(EaseFunction f) {
        ease_ = f;
        return *this;
    }
    Tween& SetId(std::string id) {
        id_ = std::move(id);
        return *this;
    }
    Tween& SetDelay(float d) {
        delay_ = d;
        return *this;
    }
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops;
        loopType_ = type;
        return *this;
    }
    // True: advance with unscaled time (keeps running at time scale 0).
    Tween& SetUpdate(bool independentUpdate) {
        unscaled_ = independentUpdate;
        return *this;
    }
    Tween& OnComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }
    // The object whose death ends the tween, and what Kill(target) matches.
    Tween& SetTarget(const Object* target);

    const std::string& Id() const { return id_; }
    uint64_t TargetId() const { return targetId_; }
    float Duration() const { return duration_; }
    bool IsActive() const { return !finished_; }
    bool IsComplete() const { return completed_; }

    // Ends the tween; with `complete` it jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    // Advances by dt seconds; returns false once finished.
    bool Advance(float dt);
    bool Unscaled() const { return unscaled_; }

protected:
    // Sets the tween at raw t in [0, 1] of its current loop.
    virtual void Evaluate(float t);
    virtual void Begin();
    virtual bool TargetGone() const;
    void Finish(bool runCompletion);

    float duration_;
    Apply apply_;
    Capture capture_;
    EaseFunction ease_;
    std::string id_;
    float delay_ = 0;
    float initialDelay_ = 0;
    float elapsed_ = 0;
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool completed_ = false;
    bool hasTarget_ = false;
    uint64_t targetId_ = 0;
    std::function<void()> onComplete_;
    friend class Sequence;
};

using TweenPtr = std::shared_ptr<Tween>;

class Sequence : public Tween {
public:
    Sequence();
    // Adds a tween as a new step after everything so far.
    Sequence& Append(const TweenPtr& t);
    // Adds a tween to run together with the last step.
    Sequence& Join(const TweenPtr& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);

protected:
    void Evaluate(float t) override;
    void Begin() override;
    bool TargetGone() const override { return false; }

private:
    struct Step {
        std::vector<TweenPtr> group;
        float length = 0;
        std::function<void()> callback;
        bool fired = false;
        std::vector<float> progress;  // how far each member has been advanced
    };
    void Recompute();
    void RunStepsUntil(float time);
    std::vector<Step> steps_;
};

using SequencePtr = std::shared_ptr<Sequence>;

// The running tweens and the factories.
class Tweens {
public:
    static void Update(float dt, float unscaledDt);
    static void KillAll(bool complete = false);
    // Kills every tween of this target; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static size_t Count();

    static TweenPtr Add(TweenPtr t);
    static SequencePtr NewSequence();
    // A timer: nothing animated, runs `f` after `seconds`.
    static TweenPtr DelayedCall(float seconds, std::function<void()> f);
    static TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);
    static TweenPtr ColorTo(Color from, Color to, float duration, std::function<void(Color)> setter);
    // Generic value tween; `getter` is read when the tween begins.
    static TweenPtr To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration);
    static TweenPtr Move(Transform* t, const Vector3& to, float duration);
    static TweenPtr LocalMove(Transform* t, const Vector3& to, float duration);
    static TweenPtr LocalMoveX(Transform* t, float to, float duration);
    static TweenPtr LocalMoveY(Transform* t, float to, float duration);
    static TweenPtr Scale(Transform* t, const Vector3& to, float duration);
    static TweenPtr Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to), duration); }
    static TweenPtr LocalRotate(Transform* t, const Vector3& eulerTo, float duration);
    // Punch: the rotation shakes by `punch` degrees and settles back.
    static TweenPtr PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static TweenPtr PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // The offset of a punch at t in [0, 1] (pure; shared by punch tweens).
    static float PunchCurve(float t, int vibrato, float elasticity);
};

}  // namespace engine
