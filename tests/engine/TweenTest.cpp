/*
 * Runs tweens on transforms, plain floats and timers through simulated frames and checks values,
 * callbacks and the number of live tweens. Tick advances about a sixtieth of a second, so a 0.5 s
 * tween needs some 30 ticks. Callbacks capture locals by reference, which works because they fire
 * while the test body is still running.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public testing_support::EngineTest {};

TEST_F(TweenTest, MoveCompletesAtTargetAndCallsBackOnce) {
    auto* go = GameObject::Create("t");
    int done = 0;
    Tweens::LocalMove(go->transform(), {10, 0, 0}, 0.5f)->OnComplete([&] { ++done; });
    Tick(15);  // quarter of a second
    const float mid = go->transform()->LocalPosition().x;
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, so x is near 7.5.
    EXPECT_GT(mid, 5.0f);  // out-quad is past halfway at half time
    EXPECT_LT(mid, 10.0f);
    Tick(30);
    EXPECT_FLOAT_EQ(go->transform()->LocalPosition().x, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    int doneA = 0, doneB = 0;
    Tweens::Scale(a->transform(), 3.0f, 1.0f)->OnComplete([&] { ++doneA; });
    Tweens::Scale(b->transform(), 3.0f, 1.0f)->SetId("grow").OnComplete([&] { ++doneB; });
    Tick(6);
    // Killing by target without completing leaves the scale where it stands and skips the
    // callback; killing by id with completing jumps to 3 and calls it. Both return how many tweens
    // they ended.
    EXPECT_EQ(Tweens::Kill(a, false), 1);
    EXPECT_EQ(Tweens::KillById("grow", true), 1);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_FLOAT_EQ(b->transform()->LocalScale().x, 3.0f);
    const float aScale = a->transform()->LocalScale().x;
    EXPECT_LT(aScale, 3.0f);
    // Long enough for the killed tween to have finished, had it still been running.
    Tick(60);
    EXPECT_FLOAT_EQ(a->transform()->LocalScale().x, aScale);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    auto* go = GameObject::Create("gone");
    int done = 0;
    Tweens::LocalMoveY(go->transform(), 4.0f, 0.5f)->OnComplete([&] { ++done; });
    Tick(3);
    Destroy(go);
    Tick(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderJoinsTogetherAndLoops) {
    auto* go = GameObject::Create("s");
    std::vector<std::string> log;
    float value = 0;
    auto seq = Tweens::NewSequence();
    // Join starts together with the step before it, so one pass is 0.25 s of move and float, "cb",
    // a 0.25 s pause, then "end": 0.5 s rather than 0.75 s.
    seq->Append(Tweens::LocalMoveX(go->transform(), 1.0f, 0.25f))
        .Join(Tweens::Float(0, 1, 0.25f, [&](float v) { value = v; }))
        .AppendCallback([&] { log.push_back("cb"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("end"); });
    seq->SetLoops(3);
    int completed = 0;
    seq->OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    Tick(16);  // just past the first step
    EXPECT_FLOAT_EQ(go->transform()->LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
    Tick(15);
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "end"}));
    // Brings the total to 92 frames, just past three passes of 30. Two callbacks per pass make 6
    // log entries, while OnComplete waits for the last pass and fires once.
    Tick(61);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PunchRotationSettlesBackAndTimersRunInUnscaledTime) {
    auto* go = GameObject::Create("p");
    Tweens::PunchRotation(go->transform(), {0, 0, 30}, 0.5f, 10, 1);
    Tick(8);
    EXPECT_GT(std::abs(glm::angle(go->transform()->LocalRotation())), 0.01f);
    // 38 frames in total, about 0.63 s, are past the 0.5 s punch, so the rotation must be back at
    // its start.
    Tick(30);
    EXPECT_NEAR(glm::angle(go->transform()->LocalRotation()), 0.0f, 1e-3f);

    bool fired = false;
    Time::SetTimeScale(0);
    // With the time scale at 0, SetUpdate(true) is what lets this timer advance; 10 frames cover
    // its 0.1 s.
    Tweens::DelayedCall(0.1f, [&] { fired = true; })->SetUpdate(true);
    Tick(10);
    EXPECT_TRUE(fired);
    Time::SetTimeScale(1);
}

}  // namespace
