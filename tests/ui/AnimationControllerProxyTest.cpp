/*
 * Drives a named animation state through the proxy and reads the result from the object's
 * transform. The fixture gives one object an Animator with two states, an empty default and a 1.5
 * s clip, and puts the proxy beside it. Play hands back the state's length through its reference
 * argument and poses the object within the call; the later ticks check how that pose moves or
 * holds.
 */
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/AnimationControllerProxy.h"

using namespace engine;
using spindle::AnimationControllerProxy;

namespace {

class AnimationControllerProxyTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto clip = std::make_shared<AnimationClip>("PaintingToEvaluating");
        // Both curves run linearly over 1.5 s, so a pose maps straight to a time: 0.75 s gives x =
        // 1.5, and the end gives x = 3 and z = 90 degrees.
        clip->AddCurve("", "position.x", AnimationCurve::Linear(0, 0, 1.5f, 3));
        clip->AddCurve("", "rotation.z", AnimationCurve::Linear(0, 0, 1.5f, 90));
        auto c = std::make_shared<AnimatorController>("stage");
        c->AddState("Idle", nullptr);
        c->AddState("PaintingToEvaluating", clip);
        go = GameObject::Create("Stage");
        go->AddComponent<Animator>()->SetController(c);
        proxy = go->AddComponent<AnimationControllerProxy>();
    }
    GameObject* go = nullptr;
    AnimationControllerProxy* proxy = nullptr;
};

TEST_F(AnimationControllerProxyTest, PlayAtTheEndGivesTheFullLengthAndTheLastPose) {
    float duration = -1;
    proxy->Play("PaintingToEvaluating", duration, 1.0f);
    EXPECT_FLOAT_EQ(duration, 1.5f);
    EXPECT_NEAR(go->transform()->LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->LocalEulerAngles().z, 90.0f, 1e-3f);
    Tick(10);  // a finished state holds its last frame
    EXPECT_NEAR(go->transform()->LocalPosition().x, 3.0f, 1e-4f);
}

TEST_F(AnimationControllerProxyTest, PlayFromTheStartAndFreezeWhenDisabled) {
    float duration = 0;
    proxy->Play("PaintingToEvaluating", duration, 0.0f);
    EXPECT_FLOAT_EQ(duration, 1.5f);
    EXPECT_NEAR(go->transform()->LocalPosition().x, 0.0f, 1e-4f);
    Tick(45);  // 0.75 s
    EXPECT_NEAR(go->transform()->LocalPosition().x, 1.5f, 0.05f);
    // The proxy passes the switch on to the Animator and stays enabled itself, so the frozen state
    // shows in the Animator's flag and in an x that no longer moves.
    proxy->SetEnabled(false);
    EXPECT_TRUE(proxy->Enabled());
    const float held = go->transform()->LocalPosition().x;
    Tick(30);
    EXPECT_FLOAT_EQ(go->transform()->LocalPosition().x, held);
    EXPECT_FALSE(go->GetComponent<Animator>()->Enabled());
}

TEST_F(AnimationControllerProxyTest, AnUnknownStateLeavesTheCurrentOneAndReportsItsLength) {
    float duration = -1;
    proxy->Play("NoSuchState", duration, 0);
    // Still in the empty default state, whose length is 1.
    EXPECT_FLOAT_EQ(duration, 1.0f);
    EXPECT_EQ(go->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).shortNameHash,
              Animator::StringToHash("Idle"));
}

}  // namespace
