#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Stands in for a widget with an alpha, driven through the property registry.
class Fader : public Component {
public:
    float alpha = 1;
};

void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class AnimatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AnimatedProperty::Register<Fader>("alpha", [](Fader& f, float v) { f.alpha = v; });
    }
    void SetUp() override {
        Time::Reset();
        engine_ = std::make_unique<Engine>(std::make_unique<NullPlatform>());
        root_ = GameObject::Create("Workpiece");
        child_ = GameObject::Create("Body", root_->transform());
        fader_ = GameObject::Create("Label", child_->transform())->AddComponent<Fader>();
    }
    void TearDown() override { engine_.reset(); }

    // A 1.5 s move of the child, a 0.5 s panel show and an empty idle state.
    std::shared_ptr<AnimatorController> MakeController() {
        return AnimatorController::FromJson("test", nlohmann::json::parse(R"({
            "clips": {
                "PaintingToEvaluating": {"curves": [
                    {"path": "Body", "property": "position.x", "keys": [[0, 0], [1.5, 3]]},
                    {"path": "Body", "property": "rotation.z", "keys": [[0, 0], [1.5, 90]]},
                    {"path": "Body", "property": "scale", "keys": [[0, 1], [1.5, 0.5]]}]},
                "Show": {"length": 0.5, "curves": [
                    {"path": "Body/Label", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
                "Spin": {"loop": true, "curves": [{"property": "rotation.y", "keys": [[0, 0], [2, 360]]}]}
            },
            "states": [{"name": "Idle"}, {"name": "PaintingToEvaluating"}, {"name": "Show"},
                       {"name": "Spin", "speed": 2}],
            "default": "Idle",
            "transitions": [{"from": "Any", "to": "Show", "trigger": "Show"},
                            {"from": "Show", "to": "Idle", "trigger": "Done", "exitTime": 1}]
        })"));
    }
    Animator* MakeAnimator() {
        auto* anim = root_->AddComponent<Animator>();
        anim->SetController(MakeController());
        return anim;
    }
    float NormalizedTime(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    std::unique_ptr<Engine> engine_;
    GameObject* root_ = nullptr;
    GameObject* child_ = nullptr;
    Fader* fader_ = nullptr;
};

TEST_F(AnimatorTest, PlayAtNormalizedTimeOneGivesFullLengthAndLastFrame) {
    Animator* anim = MakeAnimator();
    const int layer = anim->GetLayerIndex("Base Layer");
    EXPECT_EQ(layer, 0);
    EXPECT_EQ(anim->GetLayerIndex("Other"), -1);
    anim->Play("PaintingToEvaluating", layer, 1.0f);
    // Read straight after the request, as a caller waiting for the clip would.
    const AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(layer);
    EXPECT_FLOAT_EQ(info.length, 1.5f);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("PaintingToEvaluating"));
    EXPECT_TRUE(info.IsName("PaintingToEvaluating"));
    EXPECT_TRUE(info.IsName("Base Layer.PaintingToEvaluating"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);
    Transform* body = child_->transform();
    ExpectVec(body->LocalPosition(), {3, 0, 0});
    ExpectVec(body->LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(body->LocalEulerAngles().z, 90.0f, 1e-3f);

    // From the start it plays through in its length and then holds the end.
    anim->Play("PaintingToEvaluating", layer, 0.0f);
    ExpectVec(body->LocalPosition(), {0, 0, 0});
    for (int i = 0; i < 45; ++i) engine_->Tick(kDt);
    EXPECT_NEAR(NormalizedTime(anim), 0.5f, 1e-4f);
    EXPECT_NEAR(body->LocalPosition().x, 1.5f, 1e-4f);
    for (int i = 0; i < 60; ++i) engine_->Tick(kDt);
    EXPECT_GT(NormalizedTime(anim), 1.0f);  // keeps counting past the end
    ExpectVec(body->LocalPosition(), {3, 0, 0});
}

TEST_F(AnimatorTest, TriggersTakeTransitionsAndAreConsumed) {
    Animator* anim = MakeAnimator();
    const int show = Animator::StringToHash("Show");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    anim->SetTrigger("Show");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // taken on the next update
    engine_->Tick(kDt);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, show);
    EXPECT_FALSE(anim->IsTriggerSet(show));
    EXPECT_NEAR(fader_->alpha, 0.0f, 1e-5f);

    // Done is set early but the transition also waits for the end of Show.
    anim->SetTrigger("Done");
    int frames = 0;
    while (anim->GetCurrentAnimatorStateInfo(0).shortNameHash == show && frames < 100) {
        EXPECT_LT(NormalizedTime(anim), 1.0f + kDt / 0.5f + 1e-4f);
        engine_->Tick(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames per second
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(fader_->alpha, 1.0f, 1e-5f);  // Show's last frame, kept: Idle animates nothing

    // Any State does not restart the current state unless it says so.
    anim->SetTrigger("Show");
    engine_->Tick(kDt);
    engine_->Tick(kDt);
    const float nt = NormalizedTime(anim);
    anim->SetTrigger("Show");
    engine_->Tick(kDt);
    EXPECT_GT(NormalizedTime(anim), nt);
    EXPECT_TRUE(anim->IsTriggerSet(show));  // unused, so still set
    anim->ResetTrigger("Show");
    EXPECT_FALSE(anim->IsTriggerSet(show));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsThePoseAndSpeedScalesTime) {
    Animator* anim = MakeAnimator();
    anim->Play("PaintingToEvaluating");
    for (int i = 0; i < 30; ++i) engine_->Tick(kDt);
    const Vector3 held = child_->transform()->LocalPosition();
    EXPECT_NEAR(held.x, 1.0f, 1e-4f);
    anim->SetEnabled(false);
    for (int i = 0; i < 30; ++i) engine_->Tick(kDt);
    ExpectVec(child_->transform()->LocalPosition(), held);

    // Re-enabled, it restarts at the default state; Play then picks up at once.
    anim->SetEnabled(true);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    ExpectVec(child_->transform()->LocalPosition(), held);
    anim->SetSpeed(3.0f);
    anim->Play("PaintingToEvaluating");
    for (int i = 0; i < 15; ++i) engine_->Tick(kDt);
    EXPECT_NEAR(NormalizedTime(anim), 0.5f, 1e-4f);  // 0.25 s x 3 of 1.5 s

    // A looping state with its own speed wraps its pose and counts loops.
    anim->SetSpeed(1.0f);
    anim->Play("Spin");
    for (int i = 0; i < 75; ++i) engine_->Tick(kDt);  // 1.25 s x 2 = 2.5 s of a 2 s clip
    EXPECT_NEAR(NormalizedTime(anim), 1.25f, 1e-3f);
    EXPECT_NEAR(root_->transform()->LocalEulerAngles().y, 90.0f, 0.05f);
}

TEST_F(AnimatorTest, UnknownStatesAndMissingTargetsAreIgnored) {
    Animator* anim = MakeAnimator();
    anim->Play("NoSuchState");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(anim->HasState(0, Animator::StringToHash("NoSuchState")));
    EXPECT_TRUE(anim->HasState(0, Animator::StringToHash("Show")));
    // A clip whose child is gone still plays its other curves.
    DestroyImmediate(fader_->gameObject());
    anim->Play("Show", 0, 0.5f);
    engine_->Tick(kDt);
    EXPECT_NEAR(NormalizedTime(anim), 0.5f + kDt / 0.5f, 1e-4f);

    // Bad data: curves without keys are dropped, unknown states and clips skipped.
    auto ctrl = AnimatorController::FromJson("bad", nlohmann::json::parse(R"({
        "clips": {"A": {"curves": [{"property": "position.x", "keys": "nope"},
                                   {"property": "position.y", "keys": [[0, 1], [2, 5]]}]}},
        "states": [{"name": "A"}, {"name": "B", "clip": "Missing"}, {"noname": 1}],
        "transitions": [{"from": "A", "to": "C"}, {"from": "Any", "to": "B"}]
    })"));
    ASSERT_EQ(ctrl->States().size(), 2u);
    ASSERT_TRUE(ctrl->States()[0].clip);
    EXPECT_EQ(ctrl->States()[0].clip->Bindings().size(), 1u);
    EXPECT_FLOAT_EQ(ctrl->States()[0].clip->Length(), 2.0f);
    EXPECT_FALSE(ctrl->States()[1].clip);
    EXPECT_TRUE(ctrl->Transitions().empty());
    EXPECT_EQ(AnimatorController::Load("/nonexistent.json"), nullptr);
}

TEST(AnimationCurveTest, InterpolationModes) {
    struct Case {
        CurveInterp interp;
        float t, expected;
    };
    const std::vector<Keyframe> keys = {{0, 0}, {1, 10}, {2, 0}};
    for (const Case& c : std::vector<Case>{{CurveInterp::Linear, 0.5f, 5},
                                           {CurveInterp::Linear, -1, 0},
                                           {CurveInterp::Linear, 3, 0},
                                           {CurveInterp::Step, 0.99f, 0},
                                           {CurveInterp::Step, 1.0f, 10},
                                           {CurveInterp::Smooth, 1.0f, 10},
                                           {CurveInterp::Smooth, 0.5f, 5}}) {
        AnimationCurve curve(keys, c.interp);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << static_cast<int>(c.interp) << " at " << c.t;
    }
    // Flat tangents: slow at both ends, exact midpoint.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
    // Smooth curves from data get slopes from their neighbours.
    AnimationCurve fromData;
    ASSERT_TRUE(fromData.FromJson(nlohmann::json::parse(R"({"interp": "smooth", "keys": [[0, 0], [1, 1], [2, 2]]})")));
    EXPECT_NEAR(fromData.Evaluate(1.1f), 1.1f, 0.02f);  // passes through the middle key with its slope
    EXPECT_FALSE(fromData.FromJson(nlohmann::json::parse(R"([[0], [1, 2]])")));
}

}  // namespace
