// Skeletons, particles and animated fades inside a canvas, drawn on a real
// offscreen context and read back.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Engine.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiParticles.h"

using namespace engine;

namespace {

using C = std::array<int, 3>;

// Each test gets its own engine, canvas and full-size blue backdrop. Pixels reach px_ through a
// hook on the Render phase, so At() shows the latest Tick: anything changed afterwards stays
// invisible to it until the next one.
class CanvasPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // A fifth of the reference size: one screen pixel is five canvas units.
        engine_ = std::make_unique<Engine>(
            std::make_unique<SdlPlatform>(PlatformConfig{.width = 216, .height = 384, .headless = true}));
        canvas_ = UiFactory::CreateCanvas("Canvas");
        // Solid blue behind everything means a spot where nothing else was drawn reads exactly {0,
        // 0, 255}, which the tests use as their "empty" colour.
        UiFactory::Rect(UiFactory::CreateImage(canvas_->transform(), "Backdrop", "", {0, 0}, Color(0, 0, 1, 1), 0))
            ->Stretch();
        // The size and format must match px_: 216 * 384 pixels of four bytes each. The hook writes
        // through this, so the engine has to go before the fixture's buffer does.
        engine_->AddPhaseHook(FramePhase::Render,
                              [this](float) { glReadPixels(0, 0, 216, 384, GL_RGBA, GL_UNSIGNED_BYTE, px_.data()); });
    }
    // Destroys the engine, and with it the hook, while px_ still exists. canvas_ is a plain
    // pointer and is not touched after this.
    void TearDown() override { engine_.reset(); }
    // Colour at a canvas point measured from the centre, after a frame.
    C At(float cx, float cy) const {
        // The canvas centre (0, 0) becomes pixel (108, 192), since 540 / 5 = 108 and 960 / 5 =
        // 192. glReadPixels stores the bottom row first, so y grows upwards here just as it does
        // on the canvas. Points must stay within -540 to 540 and -960 to 960, upper ends excluded,
        // because the index is not checked.
        const int x = static_cast<int>((cx + 540) / 5), y = static_cast<int>((cy + 960) / 5);
        const uint8_t* p = &px_[(static_cast<size_t>(y) * 216 + x) * 4];
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<Engine> engine_;
    Canvas* canvas_ = nullptr;
    std::vector<uint8_t> px_ = std::vector<uint8_t>(216 * 384 * 4);
};

TEST_F(CanvasPartsTest, SkeletonInACanvasDrawsItsPartsOverTheBackdrop) {
    GameObject* holder = UiFactory::CreateObject("Customer", canvas_->transform(), {0, 0});
    auto* npc = holder->AddComponent<SkeletonAnimation>();
    // Chosen before the skeleton data is set; the cast below then checks that the bones were built
    // with RectTransforms.
    npc->SetUseCanvas(true);
    // Canvas units are skeleton pixels: a 300 x 300 red body standing on the
    // centre, and a 200 px yellow head on top, swinging to lie flat to the left.
    npc->SetSkeletonData(SkeletonData::FromJson("figure", nlohmann::json::parse(R"({
        "bones": [
            {"name": "body", "attachment": "torso", "pivot": [0.5, 0], "order": 1},
            {"name": "head", "parent": "body", "y": 300, "attachment": "face", "pivot": [0.5, 0], "order": 0}
        ],
        "skins": {"default": {"torso": {"shape": "rect", "size": [300, 300], "color": "#ff0000"},
                              "face": {"shape": "rect", "size": [200, 200], "color": "#ffff00"}}},
        "animations": {"tilt": {"duration": 1, "bones": {"head": {"rotate": [[0, 0], [1, 90]]}}}}
    })")));
    Transform* head = npc->FindBone("head");
    ASSERT_TRUE(dynamic_cast<RectTransform*>(head));
    // Drawn in draw order: the head (order 0) goes before its parent's other parts.
    engine_->Tick(1.0f / 60.0f);
    // The body covers x -150 to 150 and y 0 to 300, and the head y 300 to 500. The first two
    // probes are therefore the middles of the parts, and the other two lie 50 units above the head
    // and 150 units left of the body.
    EXPECT_EQ(At(0, 150), (C{255, 0, 0})) << "body";
    EXPECT_EQ(At(0, 400), (C{255, 255, 0})) << "head";
    EXPECT_EQ(At(0, 550), (C{0, 0, 255})) << "above the head";
    EXPECT_EQ(At(-300, 150), (C{0, 0, 255})) << "beside the body";

    npc->SetAnimation("tilt", false);
    // 70 frames of 1/60 s are about 1.17 s, past the 1 s clip, so the unlooped tilt is holding its
    // last key of 90 degrees.
    for (int i = 0; i < 70; ++i) engine_->Tick(1.0f / 60.0f);
    EXPECT_EQ(At(0, 450), (C{0, 0, 255})) << "the head has swung away";
    // Turned about the neck at (0, 300), the head now covers x -200 to 0 and y 200 to 400. The
    // probe's y of 350 is above the body's top edge, so yellow there can only come from the head.
    EXPECT_EQ(At(-150, 350), (C{255, 255, 0})) << "lying to the left of the neck";
    const Bounds b = npc->WorldBounds();
    EXPECT_GT(b.extents.x, 0.0f);
}

TEST_F(CanvasPartsTest, ClipsFadeCanvasGroupsAndParticlesDrawAsWidgets) {
    Image* panel = UiFactory::CreateImage(canvas_->transform(), "Panel", "", {400, 400}, Color(1, 1, 1, 1), 0);
    UiFactory::Rect(panel)->SetAnchoredPosition({0, 500});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>("Show");
    // The empty path aims the curve at the animator's own object, where the CanvasGroup sits next
    // to the Image.
    clip->AddCurve("", "alpha", AnimationCurve::Linear(0, 0, 1, 1));
    auto ctrl = std::make_shared<AnimatorController>("Panel");
    ctrl->AddState("Show", clip);
    auto* anim = panel->gameObject()->AddComponent<Animator>();
    anim->SetController(ctrl);
    // Halfway along a ramp from 0 to 1 gives 0.5. The expectations run before any Tick, so the
    // starting pose must already be in place without a frame.
    anim->Play("Show", 0, 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);  // the group fades, not the image itself

    GameObject* confetti = UiFactory::CreateObject("Confetti", canvas_->transform(), {0, 0});
    UiFactory::Rect(confetti)->SetAnchoredPosition({0, -500});
    auto* ps = confetti->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // Point shape and zero speed keep all ten particles stacked on one spot, so together they look
    // like a single 100 unit square from y -550 to -450.
    ps->shape = ParticleShape::Point;
    ps->startSpeed = 0.0f;
    ps->startSize = 100.0f;
    // Equal ends of the colour range leave no room for variation, so the probe can expect pure
    // green.
    ps->startColor = ps->startColorMax = Color(0, 1, 0, 1);
    confetti->AddComponent<UiParticles>();
    ps->Emit(10);
    // Left enabled, the animator would move the fade on during the Tick and the panel would no
    // longer be at exactly half.
    anim->SetEnabled(false);  // hold the half fade
    engine_->Tick(1.0f / 60.0f);
    EXPECT_EQ(At(0, -500), (C{0, 255, 0})) << "particles";
    EXPECT_EQ(At(0, -600), (C{0, 0, 255})) << "outside the 100 unit quads";
    // White at alpha 0.5 over blue gives red 0.5 * 255, about 128, while blue stays 255 because
    // both layers have it full.
    const C half = At(0, 500);
    EXPECT_NEAR(half[0], 128, 3) << "the panel at half alpha over the blue backdrop";
    EXPECT_NEAR(half[2], 255, 1);

    ps->Clear();
    // A new frame is needed before probing, since px_ still holds the picture from before the
    // clear.
    engine_->Tick(1.0f / 60.0f);
    EXPECT_EQ(At(0, -500), (C{0, 0, 255})) << "cleared particles leave nothing behind";
}

}  // namespace
