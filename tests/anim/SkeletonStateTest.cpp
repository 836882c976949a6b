#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

using namespace engine;

namespace {

// A customer with a body and a head; "good" (1 s) has voice events at 0.25
// and 0.75, "idle" (2 s) nods the head, "blink" swaps the eyes picture.
std::shared_ptr<SkeletonData> MakeData() {
    return SkeletonData::FromJson("npc", nlohmann::json::parse(R"({
        "pixelsPerUnit": 100,
        "bones": [
            {"name": "root"},
            {"name": "body", "parent": "root", "y": 100, "attachment": "body", "order": 1},
            {"name": "head", "parent": "body", "y": 150, "rotation": 10, "attachment": "head", "order": 2},
            {"name": "eyes", "parent": "head", "attachment": "eyes_open", "order": 3, "color": "#ffffff80"}
        ],
        "skins": {
            "default": {"body": "art/npc/body.png", "head": {"shape": "ellipse", "size": [100, 120], "color": "#f0c0a0"},
                        "eyes_open": "art/npc/eyes.png", "eyes_shut": "art/npc/eyes_shut.png"},
            "Winter": {"body": "art/npc/coat.png"}
        },
        "events": {"good1": {}, "good2": {"int": 7, "string": "hi"}},
        "animations": {
            "good": {"duration": 1, "events": [[0.25, "good1"], {"time": 0.75, "name": "good2"}, [0.5, "nope"]],
                     "bones": {"head": {"rotate": [[0, 0], [1, 20]]}}},
            "idle": {"bones": {"head": {"translate": [[0, 0, 0], [1, 0, 10], [2, 0, 0]], "scale": [[0, 1, 1], [2, 2, 0.5]]},
                               "ghost": {"rotate": [[0, 1]]}}},
            "blink": {"duration": 0.5, "bones": {"eyes": {"attachment": [[0.2, "eyes_shut"], [0.3, "eyes_open"]],
                                                          "alpha": [[0, 1], [0.5, 0]]}}},
            "start": {"duration": 1, "events": [[0, "good1"], [1, "good2"]]}
        }
    })"));
}

struct Recorder {
    std::vector<std::string> log;
    explicit Recorder(AnimationState& s) {
        s.OnStart.Add([this](TrackEntry& e) { log.push_back("start " + e.AnimationName()); });
        s.OnEvent.Add([this](TrackEntry&, const SkeletonEvent& ev) { log.push_back(ev.Name()); });
        s.OnComplete.Add([this](TrackEntry& e) { log.push_back("complete " + e.AnimationName()); });
        s.OnEnd.Add([this](TrackEntry& e) { log.push_back("end " + e.AnimationName()); });
    }
};

using Log = std::vector<std::string>;

TEST(SkeletonDataTest, LoadsBonesSkinsEventsAndAnimations) {
    auto d = MakeData();
    ASSERT_EQ(d->Bones().size(), 4u);
    EXPECT_EQ(d->Bones()[2].parent, 1);
    EXPECT_FLOAT_EQ(d->Bones()[2].rotation, 10);
    EXPECT_NEAR(d->Bones()[3].color.a, 128 / 255.0f, 1e-4f);
    ASSERT_TRUE(d->FindEvent("good2"));
    EXPECT_EQ(d->FindEvent("good2")->intValue, 7);
    const SkeletonAnimationData* good = d->FindAnimation("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->events.size(), 2u);  // the unknown event is dropped
    EXPECT_EQ(good->events[1].stringValue, "hi");
    EXPECT_FLOAT_EQ(d->FindAnimation("idle")->duration, 2.0f);  // from the last key
    EXPECT_EQ(d->FindAnimation("idle")->timelines.size(), 1u);  // no bone "ghost"
    EXPECT_EQ(d->FindAnimation("missing"), nullptr);

    Skeleton sk(d);
    EXPECT_EQ(sk.SkinName(), "default");
    EXPECT_EQ(sk.PictureFor(1)->image, "art/npc/body.png");
    EXPECT_EQ(sk.PictureFor(2)->shape, "ellipse");
    EXPECT_FALSE(sk.SetSkin("Summer"));
    EXPECT_TRUE(sk.SetSkin("Winter"));
    EXPECT_EQ(sk.PictureFor(1)->image, "art/npc/coat.png");
    EXPECT_EQ(sk.PictureFor(2)->shape, "ellipse");  // falls back to the default skin
    EXPECT_EQ(sk.PictureFor(0), nullptr);           // the root shows nothing
}

TEST(AnimationStateTest, EventsFireAtTheirTimesOnceEachAndOnEveryLoop) {
    auto d = MakeData();
    AnimationState state(d);
    Recorder rec(state);
    const EventData* good1 = d->FindEvent("good1");
    const EventData* seen = nullptr;
    state.OnEvent.Add([&](TrackEntry&, const SkeletonEvent& ev) {
        if (!seen) seen = ev.Data();
    });

    state.SetAnimation(0, "good", false);
    state.Update(0.2f);
    EXPECT_EQ(rec.log, (Log{"start good"}));
    state.Update(0.05f);  // reaches 0.25 exactly
    EXPECT_EQ(rec.log, (Log{"start good", "good1"}));
    EXPECT_EQ(seen, good1);  // the fired event is the definition found by name
    state.Update(1.0f);      // one big step: the rest in time order, then it holds
    EXPECT_EQ(rec.log, (Log{"start good", "good1", "good2", "complete good"}));
    state.Update(5.0f);
    EXPECT_EQ(rec.log.size(), 4u);
    EXPECT_TRUE(state.GetCurrent(0)->IsComplete());

    // Looping: each pass fires its events and a completion; events at 0 and at the end both fire.
    rec.log.clear();
    state.SetAnimation(0, "start", true);
    EXPECT_EQ(rec.log, (Log{"end good"}));
    rec.log.clear();
    state.Update(0.5f);
    state.Update(1.0f);
    state.Update(1.0f);
    EXPECT_EQ(rec.log,
              (Log{"start start", "good1", "good2", "complete start", "good1", "good2", "complete start", "good1"}));
}

TEST(AnimationStateTest, QueuedAnimationsFollowAndListenersMayReplaceEntries) {
    auto d = MakeData();
    AnimationState state(d);
    Recorder rec(state);
    state.SetAnimation(0, "good", false);
    TrackEntry* idle = state.AddAnimation(0, "idle", true, 0);  // after good's 1 s
    ASSERT_TRUE(idle);
    state.Update(0.9f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "good");
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-5f);  // the overshoot carries on
    EXPECT_EQ(rec.log, (Log{"start good", "good1", "good2", "complete good", "end good", "start idle"}));

    // Queued behind a loop that has gone round, it waits for the end of the pass in progress.
    state.Update(2.3f);  // idle (2 s loop) is at 2.4 s
    TrackEntry* good = state.AddAnimation(0, "good", false, 0);
    state.Update(1.5f);
    EXPECT_EQ(state.GetCurrent(0), idle);
    state.Update(0.2f);  // 4.1 s: past the end of the second pass
    EXPECT_EQ(state.GetCurrent(0), good);
    EXPECT_NEAR(good->TrackTime(), 0.1f, 1e-4f);
    rec.log.clear();

    // A delayed start on an empty track, at the entry's own speed.
    TrackEntry* blink = state.AddAnimation(1, "blink", false, 0.5f);
    blink->SetTimeScale(2.0f);
    state.Update(0.2f);
    EXPECT_FLOAT_EQ(blink->TrackTime(), 0.0f);
    state.Update(0.1f);  // 0.6 s of its time: started 0.1 s ago
    EXPECT_NEAR(blink->TrackTime(), 0.1f, 1e-5f);

    // Replacing the entry from inside its own completion is safe.
    state.ClearTrack(1);
    rec.log.clear();
    state.OnComplete.Add([&](TrackEntry& e) {
        if (e.AnimationName() == "good") state.SetAnimation(0, "idle", true);
    });
    state.SetAnimation(0, "good", false);
    state.Update(2.0f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(rec.log, (Log{"end good", "start good", "good1", "good2", "complete good", "end good"}));
    EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
}

TEST(AnimationStateTest, ApplyPosesBonesAndSlotsOverTheSetupPose) {
    auto d = MakeData();
    AnimationState state(d);
    Skeleton sk(d);
    state.SetAnimation(0, "idle", true);
    state.SetAnimation(1, "blink", false);
    state.Update(0.25f);
    state.Apply(sk);
    const BonePose& head = sk.Bones()[2];
    EXPECT_NEAR(head.position.y, 150 + 2.5f, 1e-4f);
    EXPECT_NEAR(head.scale.x, 1.125f, 1e-4f);
    EXPECT_NEAR(head.scale.y, 0.9375f, 1e-4f);
    EXPECT_FLOAT_EQ(head.rotation, 10);  // not keyed: setup
    EXPECT_EQ(sk.Slots()[3].attachment, "eyes_shut");
    EXPECT_NEAR(sk.Slots()[3].color.a, (128 / 255.0f) * 0.5f, 1e-4f);
    EXPECT_EQ(sk.PictureFor(3)->image, "art/npc/eyes_shut.png");

    // Switching animation puts what the new one does not key back to setup.
    state.SetAnimation(0, "good", false);
    state.ClearTrack(1);
    state.Update(0.5f);
    state.Apply(sk);
    EXPECT_FLOAT_EQ(sk.Bones()[2].position.y, 150);
    EXPECT_NEAR(sk.Bones()[2].rotation, 10 + 10, 1e-4f);
    EXPECT_EQ(sk.Slots()[3].attachment, "eyes_open");
    // Time scale of the state multiplies every track.
    state.SetTimeScale(0.5f);
    state.Update(1.0f);
    EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 1.0f, 1e-5f);
}

}  // namespace
