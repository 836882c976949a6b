/*
 * Drives SkeletonAnimation components through whole engine frames and checks their callbacks, the
 * bone objects they build and the pixels they draw. Two tests share a small rig parsed from JSON
 * text, with round timings that can be counted in frames of 1/64 s. The last one loads the
 * customer skeletons by name, checks their animations, events and pictures, then renders one of
 * them into a texture. Time moves by calls to Tick, so each expectation depends on how many frames
 * have run before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Engine.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Sixteen steps add up to exactly 0.25 and 64 to exactly 1. With a step such as 1/60 the rounded
// sum could land just short of an event and shift it by a frame.
constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so event frames are exact too

// A figure of plain shapes: a red body and a yellow head that nods, with a
// "cheer" event a quarter second into each 1 s loop of "wave".
std::shared_ptr<SkeletonData> ShapeFigure() {
    // At 10 pixels per unit the body is one unit square and the head's pivot sits one unit above
    // the body's. The "night" skin redefines only the face, and the event's int of 3 is what
    // listeners should receive, as the key in "wave" gives no value of its own.
    return SkeletonData::FromJson("figure", nlohmann::json::parse(R"({
        "pixelsPerUnit": 10,
        "bones": [
            {"name": "body", "attachment": "torso", "pivot": [0.5, 0], "order": 0},
            {"name": "head", "parent": "body", "y": 10, "attachment": "face", "pivot": [0.5, 0], "order": 1}
        ],
        "skins": {
            "default": {"torso": {"shape": "rect", "size": [10, 10], "color": "#ff0000"},
                        "face": {"shape": "ellipse", "size": [8, 8], "color": "#ffff00"}},
            "night": {"face": {"shape": "rect", "size": [8, 8], "color": "#00ff00"}}
        },
        "events": {"cheer": {"int": 3}},
        "animations": {
            "wave": {"duration": 1, "events": [[0.25, "cheer"]],
                     "bones": {"head": {"rotate": [[0, 0], [1, 90]]}}},
            "hop": {"duration": 0.5, "bones": {"body": {"translate": [[0, 0, 0], [0.5, 0, 5]]}}}
        }
    })"));
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    // Resets the clock before building the engine, so no time carries over from an earlier test.
    void SetUp() override {
        Time::Reset();
        engine_ = std::make_unique<Engine>(
            std::make_unique<SdlPlatform>(PlatformConfig{.width = 64, .height = 64, .headless = true}));
    }
    void TearDown() override { engine_.reset(); }
    std::unique_ptr<Engine> engine_;
};

TEST_F(SkeletonAnimationTest, EventCallbackFiresAtTheEventTimeOnEveryLoop) {
    auto* npc = GameObject::Create("Npc")->AddComponent<SkeletonAnimation>();
    npc->SetSkeletonData(ShapeFigure());
    const EventData* cheer = npc->Data()->FindEvent("cheer");
    std::vector<uint64_t> frames;
    // Both listeners capture locals of this test by reference, so the ticks that can fire them
    // have to stay inside the test body.
    npc->State().OnEvent.Add([&](TrackEntry& e, const SkeletonEvent& ev) {
        // Compares addresses: the fired event must point at the very definition that FindEvent
        // returned, not at an equal copy.
        EXPECT_EQ(ev.Data(), cheer);
        EXPECT_EQ(ev.intValue, 3);
        EXPECT_EQ(e.AnimationName(), "wave");
        frames.push_back(Time::FrameCount());
    });
    int completions = 0;
    npc->State().OnComplete.Add([&](TrackEntry&) { ++completions; });
    // Taken before the animation starts, so frames[i] - start is the number of ticks the track has
    // advanced.
    const uint64_t start = Time::FrameCount();
    ASSERT_TRUE(npc->State().SetAnimation(0, "wave", true));
    // 192 frames are exactly 3 s. The events fall at 0.25, 1.25 and 2.25 s, and the third
    // completion lands on the last of these frames, so one tick fewer would leave only two
    // completions.
    for (int i = 0; i < 64 * 3; ++i) engine_->Tick(kDt);
    // 0.25 s is frame 16 after the start, then every 64 frames.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0] - start, 16u);
    EXPECT_EQ(frames[1] - start, 16u + 64u);
    EXPECT_EQ(frames[2] - start, 16u + 128u);
    EXPECT_EQ(completions, 3);
    // At half speed the next one (at 3.25 s) comes 32 frames later instead of 16.
    npc->SetTimeScale(0.5f);
    // Each frame now adds 1/128 s to a track standing at 3 s. After 31 frames it is at about 3.242
    // s, still short of the event, and the 32nd brings it to exactly 3.25 s.
    for (int i = 0; i < 31; ++i) engine_->Tick(kDt);
    EXPECT_EQ(frames.size(), 3u);
    engine_->Tick(kDt);
    EXPECT_EQ(frames.size(), 4u);
}

TEST_F(SkeletonAnimationTest, BonesAreChildObjectsThatFollowThePoseAndSkins) {
    auto* go = GameObject::Create("Npc");
    auto* npc = go->AddComponent<SkeletonAnimation>();
    npc->SetSkeletonData(ShapeFigure());
    // Called after the bones exist, so it must reach renderers already built. Each part gets the
    // base plus its bone's own order: 20 + 0 for the body and 20 + 1 for the head.
    npc->SetSortingOrder(20);
    Transform* head = npc->FindBone("head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Parent(), npc->FindBone("body"));
    EXPECT_TRUE(head->IsChildOf(go->transform()));
    EXPECT_NEAR(head->LocalPosition().y, 1.0f, 1e-5f);  // 10 px at 10 px per unit
    auto* headSprite = head->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(headSprite && headSprite->sprite);
    EXPECT_EQ(headSprite->sortingOrder, 21);
    EXPECT_EQ(npc->FindBone("body")->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder, 20);

    ASSERT_TRUE(npc->SetAnimation("wave", false));
    EXPECT_EQ(npc->AnimationName(), "wave");
    // 32 frames are 0.5 s, half of the linear swing from 0 to 90 degrees. The 64 after them take
    // the track to 1.5 s, past the end of the unlooped clip.
    for (int i = 0; i < 32; ++i) engine_->Tick(kDt);
    EXPECT_NEAR(head->LocalEulerAngles().z, 45.0f, 1e-3f);
    for (int i = 0; i < 64; ++i) engine_->Tick(kDt);
    EXPECT_NEAR(head->LocalEulerAngles().z, 90.0f, 1e-3f);  // held at the end

    const auto before = headSprite->sprite;
    // The rig has no "day" skin, so the call must report failure. "night" then swaps the yellow
    // ellipse for a green square, seen here as a different sprite on the same renderer.
    EXPECT_FALSE(npc->SetSkin("day"));
    EXPECT_TRUE(npc->SetSkin("night"));
    EXPECT_NE(headSprite->sprite, before);
    // An unknown name is refused and leaves the current animation in place instead of clearing it.
    EXPECT_FALSE(npc->SetAnimation("nope", true));
    EXPECT_EQ(npc->AnimationName(), "wave");
}

TEST_F(SkeletonAnimationTest, CustomersFromTheArtRigsDrawEveryPart) {
    auto* camGo = GameObject::Create("Camera");
    // With a half height of 4.5 around y = 4 the view spans y -0.5 to 8.5, enough for a figure
    // nearly 8 units tall standing at 0. The square 90 pixel target then gives 10 pixels per unit.
    camGo->transform()->SetPosition({0, 4, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 4.5f;
    cam->backgroundColor = Color(0, 0, 0, 1);
    cam->targetTexture = std::make_shared<RenderTexture>(90, 90, 24);

    for (const char* name :
         {"customer_grandpa_oak", "customer_lily", "customer_farmer_bo", "customer_auntie_rose", "customer_kid_max"}) {
        auto* npc = GameObject::Create(name)->AddComponent<SkeletonAnimation>();
        // Has to stop the test on failure, because the loops below read the loaded data.
        ASSERT_TRUE(npc->LoadSkeleton(name)) << name;
        for (const char* anim : {"idle", "talk", "sad", "surfing", "funny", "angry", "bad", "good", "verygood"})
            EXPECT_TRUE(npc->Data()->FindAnimation(anim)) << name << " " << anim;
        for (const char* ev : {"bad1", "bad2", "good1", "good2", "verygood1", "verygood2"})
            EXPECT_TRUE(npc->Data()->FindEvent(ev)) << name << " " << ev;
        // Every part found its picture.
        for (const BoneData& b : npc->Data()->Bones()) {
            // The figures are still in their setup pose here; the animation is set only after the
            // bounds are measured.
            auto* sr = npc->FindBone(b.name)->gameObject()->GetComponent<SpriteRenderer>();
            EXPECT_TRUE(sr && sr->sprite) << name << " " << b.name;
        }
        // Standing on its hips at the origin: about 7.9 units tall at 100 px per unit.
        const Bounds bounds = npc->WorldBounds();
        EXPECT_NEAR(bounds.Max().y, 7.86f, 0.3f) << name;
        EXPECT_NEAR(bounds.Min().y, 0.0f, 0.3f) << name;
        npc->SetAnimation("verygood", false);
        // All five stand at the origin and would cover each other, so only one stays active for
        // the picture.
        npc->gameObject()->SetActive(std::string(name) == "customer_lily");
    }
    // A third of a second into the animation, so the picture shows a moving pose and not just the
    // setup one.
    for (int i = 0; i < 20; ++i) engine_->Tick(1.0f / 60.0f);
    FrameRenderer::RenderCamera(*cam);
    auto img = Graphics::ReadPixels(*cam->targetTexture);
    ASSERT_TRUE(img);
    // Writes the picture for viewing only when the variable is set; the checks below do not depend
    // on it.
    if (const char* dir = std::getenv("SPINDLE_TEST_OUTPUT"))
        ImageCodec::WritePngFile(std::string(dir) + "/lily.png", *img);
    // The body fills the bottom middle, the head the upper middle; the corners stay clear.
    auto lit = [&](int x, int y) {
        // The background is black, so a channel sum over 60 means something was drawn. Rows count
        // from the bottom: pixel (45, 8) is world (0, 0.3), low on the body, and (45, 65) is world
        // (0, 6).
        const uint8_t* p = img->At(x, y);
        return p[0] + p[1] + p[2] > 60;
    };
    EXPECT_TRUE(lit(45, 8));
    EXPECT_TRUE(lit(45, 65));
    EXPECT_FALSE(lit(2, 2));
    EXPECT_FALSE(lit(87, 87));
}

}  // namespace
