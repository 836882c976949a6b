#include <gtest/gtest.h>

#include <set>

#include "LatheFixture.h"
#include "data/Utility.h"
#include "engine/render/Camera.h"
#include "lathe/ChiselShape.h"
#include "lathe/GridClip.h"
#include "lathe/ChiselTable.h"
#include "lathe/SpongeInfo.h"
#include "lathe/TouchDragChisel.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningSponge.h"

namespace spindle::test {
namespace {

// Records what the tools ask of the level around them.
class RecordingServices : public LatheServices {
public:
    void ShowRepairPatternAdsButton(std::function<void()> action) override {
        ++shown;
        repairAction = std::move(action);
    }
    void PunchRepairButton() override { ++punched; }
    void StartDisableRepairPatternAdsRoutine() override { ++timeouts; }
    void DisableRepairPatternAdsButton() override { ++hidden; }
    bool IsReplacingChisel() override { return replacing; }
    std::optional<Vector3> ChiselSpawnPosition() override { return spawn; }
    bool IsPointerOverInterface(int) override { return overInterface; }

    int shown = 0, punched = 0, timeouts = 0, hidden = 0;
    bool replacing = false, overInterface = false;
    Vector3 spawn{0, -3, 0};
    std::function<void()> repairAction;
};

class ToolTest : public LatheTest {
protected:
    void SetUp() override {
        LatheTest::SetUp();
        LatheServices::Set(&services);
        Utility::IS_TOUCHED_WITH_PATTERN = false;
    }
    void TearDown() override {
        Utility::IS_TOUCHED_WITH_PATTERN = false;
        LatheTest::TearDown();
    }
    // A 0.2 x 0.1 flat-topped chisel whose top edge is at its position.
    TurningChisel* MakeChisel(TurningController* subject, Vector3 at) {
        auto* go = engine::GameObject::Create("Chisel");
        go->SetTag(TurningChisel::CHISEL_TAG);
        go->transform()->SetPosition(at);
        go->AddComponent<ChiselShape>()->points = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0}, {-0.1f, 0}};
        drag = go->AddComponent<TouchDragChisel>();
        auto* chisel = go->AddComponent<TurningChisel>();
        chisel->SetSubject(subject);
        Tick();  // first frame: outline, ceiling, watchdog
        return chisel;
    }
    static void MoveTo(engine::Component* c, Vector3 p) { c->transform()->SetPosition(p); }

    RecordingServices services;
    TouchDragChisel* drag = nullptr;
};

TEST_F(ToolTest, SweptHullOfTheUnitSquare) {
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    GridPath hull;
    BoundingBox bound;
    TurningChisel::BuildSweep(square, {0, 0}, {1, 0}, hull, bound);
    EXPECT_EQ(hull, Ring({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_EQ(bound.pointA, Vector2(0, 0));
    EXPECT_EQ(bound.pointB, Vector2(2, 1));
    // Diagonal motion: the leading chain at the end, the trailing one at the start.
    TurningChisel::BuildSweep(square, {0, 0}, {1, 1}, hull, bound);
    EXPECT_EQ(hull, Ring({{1, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 1}, {0, 0}}));
    // No motion: two coincident points and a box that meets nothing.
    TurningChisel::BuildSweep(square, {0.5f, 0.5f}, {0.5f, 0.5f}, hull, bound);
    EXPECT_EQ(hull, Ring({{0.5f, 0.5f}, {0.5f, 0.5f}}));
    EXPECT_FALSE(bound.Overlap(BoundingBox({-10, -10}, {10, 10})));
}

TEST_F(ToolTest, DragIsLimitedPerFrameAndClamped) {
    TurningController* subject = MakeWorkpiece();
    TurningChisel* chisel = MakeChisel(subject, {0, -2, 0});
    EXPECT_FLOAT_EQ(drag->clampPositionY, 0.001f);  // the outline's top may reach just above the axis
    EXPECT_FLOAT_EQ(drag->MaxDragSpeed(), drag->maxDragSpeedNormal);

    using engine::TouchPhase;
    drag->HandleTouch(TouchPhase::Began, {0.1f, -2}, false);  // exactly the radius away
    EXPECT_FALSE(drag->Touched());
    drag->HandleTouch(TouchPhase::Began, {0.09f, -2}, true);  // over the interface
    EXPECT_FALSE(drag->Touched());
    drag->HandleTouch(TouchPhase::Began, {0.09f, -2}, false);
    ASSERT_TRUE(drag->Touched());

    // A 1-unit finger move moves the chisel 0.25; the rest is lost.
    drag->HandleTouch(TouchPhase::Moved, {1.09f, -2}, false);
    EXPECT_FLOAT_EQ(chisel->transform()->Position().x, 0.25f);
    drag->HandleTouch(TouchPhase::Moved, {1.09f, -2}, false);
    EXPECT_FLOAT_EQ(chisel->transform()->Position().x, 0.25f);

    // Upwards beyond the ceiling only the sideways part remains.
    drag->transform()->SetPosition({0.25f, -0.1f, 0});
    drag->HandleTouch(TouchPhase::Moved, {1.19f, -1.8f}, false);
    EXPECT_FLOAT_EQ(chisel->transform()->Position().x, 0.35f);
    EXPECT_FLOAT_EQ(chisel->transform()->Position().y, 0.001f);

    // In contact the limit is tighter; lifting the finger applies its last move.
    drag->OnChiselContactBegin();
    drag->HandleTouch(TouchPhase::Ended, {5.19f, -1.8f}, false);
    EXPECT_FALSE(drag->Touched());
    EXPECT_FLOAT_EQ(chisel->transform()->Position().x, 0.37f);
}

TEST_F(ToolTest, CutWhileMovingAndContactEndsHalfASecondAfterStopping) {
    TurningController* subject = MakeWorkpiece();
    TurningChisel* chisel = MakeChisel(subject, {0, -1.5f, 0});
    MoveTo(chisel, {0, -0.9f, 0});
    Tick();
    EXPECT_TRUE(chisel->Contacting());
    EXPECT_FLOAT_EQ(drag->MaxDragSpeed(), drag->maxDragSpeedContact);
    EXPECT_EQ(*subject->Polygon(), (GridPath{{-2000, 0},
                                             {-2000, -4000},
                                             {-400, -4000},
                                             {-400, -3600},
                                             {400, -3600},
                                             {400, -4000},
                                             {2000, -4000},
                                             {2000, 0}}));
    Tick(28);  // still against the wood, not moving: 0.48 s
    EXPECT_TRUE(chisel->Contacting());
    Tick(3);
    EXPECT_FALSE(chisel->Contacting());
    EXPECT_FLOAT_EQ(drag->MaxDragSpeed(), drag->maxDragSpeedNormal);

    // Moving keeps the watchdog quiet; a sweep clear of the wood's boxes ends
    // contact at once.
    for (int i = 1; i <= 40; ++i) {
        MoveTo(chisel, {0.005f * static_cast<float>(i), -0.9f, 0});
        Tick();
    }
    EXPECT_TRUE(chisel->Contacting());
    chisel->ChangePosition({0.2f, -3, 0});
    Tick();
    EXPECT_FALSE(chisel->Contacting());
    EXPECT_EQ(subject->Polygon()->size(), 8u);  // the jump cut nothing
}

TEST_F(ToolTest, FirstPatternTouchOffersTheRepairOnce) {
    TurningController* subject = MakeWorkpiece();
    PatternShape pattern;
    pattern.points = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
    PatternShape::Current = &pattern;
    TurningChisel* chisel = MakeChisel(subject, {0, -1.5f, 0});
    MoveTo(chisel, {0, -0.4f, 0});  // through the wood into the pattern
    Tick();
    EXPECT_TRUE(Utility::IS_TOUCHED_WITH_PATTERN);
    EXPECT_FLOAT_EQ(drag->MaxDragSpeed(), drag->maxDragSpeedContactWithPattern);
    EXPECT_EQ(services.shown, 1);
    EXPECT_EQ(services.punched, 1);
    EXPECT_EQ(services.timeouts, 1);
    MoveTo(chisel, {0.01f, -0.4f, 0});
    Tick();
    EXPECT_EQ(services.shown, 1);  // once per turning stage
    EXPECT_NE(*subject->Polygon(), pattern.DownPolygon());

    // The reward puts the chisel back and the pattern's wood back.
    ASSERT_TRUE(services.repairAction);
    services.repairAction();
    EXPECT_EQ(services.hidden, 1);
    EXPECT_EQ(chisel->transform()->Position(), services.spawn);
    GridPaths outside;
    GridClip::Execute(ClipperLib::ctDifference, pattern.DownPolygon(), *subject->Polygon(), outside);
    EXPECT_TRUE(outside.empty()) << "pattern wood missing after the repair";
    Tick();
    EXPECT_FALSE(chisel->Contacting());  // the move back sweeps nothing
}

TEST_F(ToolTest, NothingIsCutDuringAReplacementOrFarOutOfRange) {
    TurningController* subject = MakeWorkpiece();
    TurningChisel* chisel = MakeChisel(subject, {0, -1.5f, 0});
    services.replacing = true;
    MoveTo(chisel, {0, -0.9f, 0});
    Tick();
    services.replacing = false;
    Tick();  // the move made during the replacement is not swept later
    EXPECT_EQ(subject->Polygon()->size(), 4u);
    EXPECT_FALSE(chisel->Contacting());

    MoveTo(chisel, {1e30f, -0.5f, 0});  // a sweep out of the clipping library's range
    Tick();
    EXPECT_EQ(subject->Polygon()->size(), 4u);
}

TEST_F(ToolTest, TouchDragThroughTheCamera) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 4;  // 240 pixels per unit on 1080 x 1920
    TurningController* subject = MakeWorkpiece();
    TurningChisel* chisel = MakeChisel(subject, {0, -2, 0});
    engine::Input::Push({0, engine::PointerAction::Down, {540 + 12, 960 - 480}});  // 0.05 from the chisel
    Tick();
    ASSERT_TRUE(drag->Touched());
    engine::Input::Push({0, engine::PointerAction::Move, {540 + 12 + 24, 960 - 480}});  // 0.1 to the right
    Tick();
    EXPECT_NEAR(chisel->transform()->Position().x, 0.1f, 1e-4f);
    engine::Input::Push({0, engine::PointerAction::Up, {540 + 12 + 24, 960 - 480}});
    Tick();
    EXPECT_FALSE(drag->Touched());
}

class SpongeTest : public ToolTest {
protected:
    TurningSponge* MakeSponge(TurningController* subject, Vector3 at) {
        engine::GameObject* go = TurningSponge::Template().Instantiate(at, engine::Quaternion(1, 0, 0, 0));
        auto* sponge = go->GetComponent<TurningSponge>();
        sponge->SetSubject(subject);
        Tick();
        return sponge;
    }
};

TEST_F(SpongeTest, SnapsAndSandsALevelStripThenStops) {
    TurningController* subject = MakeWorkpiece();
    TurningSponge* sponge = MakeSponge(subject, {0, -2.3f, 0});  // top edge 0.05 below the wood
    EXPECT_FALSE(sponge->Contacting());
    MoveTo(sponge, {0, -2.2f, 0});  // pushed 0.05 into the wood
    Tick();
    EXPECT_TRUE(sponge->Contacting());
    EXPECT_NEAR(sponge->transform()->Position().y, -1.0f - 1.25f + 0.002f, 1e-6f);
    const GridPath& ring = *subject->Polygon();
    // A level strip at radius 0.998 (the conversion truncates: 0.99775) across
    // the sponge's width.
    EXPECT_EQ(ring, (GridPath{{-2000, 0},
                              {-2000, -4000},
                              {-1600, -4000},
                              {-1600, -3991},
                              {1600, -3991},
                              {1600, -4000},
                              {2000, -4000},
                              {2000, 0}}))
        << Describe(ring);
    // Held still, the next frame only touches the new surface: contact ends.
    Tick();
    EXPECT_FALSE(sponge->Contacting());
    EXPECT_EQ(*subject->Polygon(), ring);
}

TEST_F(SpongeTest, DragIsLimitedAndResizingBacksAway) {
    TurningController* subject = MakeWorkpiece();
    TurningSponge* sponge = MakeSponge(subject, {0, -3, 0});
    sponge->Drag(true, true, false, {0, -2.05f}, false);  // on its picture, below the wood
    ASSERT_TRUE(sponge->IsTouched());
    sponge->Drag(false, true, false, {3, -2.05f}, false);
    EXPECT_FLOAT_EQ(sponge->transform()->Position().x, 1.0f);  // 3 units of pointer, 1 of sponge
    sponge->Drag(false, false, true, {3, -2.05f}, false);
    EXPECT_FALSE(sponge->IsTouched());
    sponge->Drag(true, true, false, {1, -2.05f}, true);  // a press over the interface
    EXPECT_FALSE(sponge->IsTouched());

    // While the slider is held an overlapping sponge steps down and sands nothing.
    MoveTo(sponge, {0, -2.0f, 0});  // 0.25 into the wood
    sponge->SetChangedSize(true);
    Tick();
    EXPECT_NEAR(sponge->transform()->Position().y, -2.15f, 1e-5f);
    Tick();
    EXPECT_NEAR(sponge->transform()->Position().y, -2.30f, 1e-5f);
    Tick();
    EXPECT_NEAR(sponge->transform()->Position().y, -2.30f, 1e-5f);  // clear of the wood now
    EXPECT_EQ(subject->Polygon()->size(), 4u);
    EXPECT_FALSE(sponge->Contacting());
}

TEST(ChiselTableTest, TenDistinctConvexChisels) {
    const ChiselTable& table = ChiselTable::Default();
    ASSERT_EQ(table.Count(), 10);
    std::set<std::vector<std::pair<float, float>>> outlines;
    for (int i = 0; i < table.Count(); ++i) {
        const ChiselInfo& info = *table.GetChiselInfoAtIndex(i);
        const auto& v = info.data.points;
        ASSERT_GE(v.size(), 3u) << info.name;
        for (size_t k = 0; k < v.size(); ++k) {
            const Vector2 a = v[k], b = v[(k + 1) % v.size()], c = v[(k + 2) % v.size()];
            const Vector2 ab = b - a, bc = c - b;
            EXPECT_GT(ab.x * bc.y - ab.y * bc.x, 0) << info.name << " not convex counter-clockwise at " << k;
        }
        std::vector<std::pair<float, float>> key;
        for (const auto& p : v) key.emplace_back(p.x, p.y);
        EXPECT_TRUE(outlines.insert(key).second) << info.name << " repeats an outline";
        EXPECT_EQ(table.FindChiselInfoWithName(info.name), &info);
        EXPECT_NE(info.ButtonTexture(), nullptr) << info.name;
    }
    EXPECT_EQ(table.FindChiselInfoWithName("Butter knife"), nullptr);
    EXPECT_EQ(table.GetChiselInfoAtIndex(10), nullptr);
    EXPECT_EQ(table.GetChiselInfoAtIndex(-1), nullptr);
}

using ChiselTemplateTest = ToolTest;

TEST_F(ChiselTemplateTest, TemplateBuildsAWorkingChisel) {
    TurningController* subject = MakeWorkpiece(3.2f, 0.8f);
    const ChiselInfo& info = *ChiselTable::Default().GetChiselInfoAtIndex(4);
    engine::GameObject* go = info.chiselTemplate.Instantiate({0, -2, 0}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetName(), info.name);
    EXPECT_EQ(engine::GameObject::FindWithTag(TurningChisel::CHISEL_TAG), go);
    ASSERT_EQ(go->transform()->ChildCount(), 3u);
    EXPECT_EQ(go->transform()->GetChild(2)->gameObject()->GetName(), "Hilt");
    auto* chisel = go->GetComponent<TurningChisel>();
    chisel->SetSubject(subject);
    Tick();
    // The tip (1 unit above the position) may reach just above the axis.
    EXPECT_FLOAT_EQ(go->GetComponent<TouchDragChisel>()->clampPositionY, -1.0f + 0.001f);
    MoveTo(chisel, {0, -1.75f, 0});  // tip 0.05 into the wood
    Tick();
    EXPECT_TRUE(chisel->Contacting());
    EXPECT_TRUE(chisel->particleSystem->IsEmitting());
    EXPECT_GT(subject->Polygon()->size(), 4u);
}

// A press takes hold of the chisel where it is drawn: the handle as well as
// the blade, not the transparent margin beside them nor the wood above.
TEST_F(ChiselTemplateTest, GrabbedByItsHandleAndBladeOnly) {
    const ChiselInfo& info = *ChiselTable::Default().GetChiselInfoAtIndex(0);
    engine::GameObject* go = info.chiselTemplate.Instantiate({0.5f, -2.5f, 0}, engine::Quaternion(1, 0, 0, 0));
    Tick();
    auto* grip = go->GetComponent<TouchDragChisel>();
    // The tip is 1 above the position; the blade's shank meets the handle
    // 0.29 below it and the handle runs 1.46 further down.
    const struct {
        const char* where;
        Vector2 offset;
        bool grabbed;
    } cases[] = {
        {"middle of the handle", {0, -1.0f}, true}, {"end of the handle", {0, -1.65f}, true},
        {"blade near the tip", {0, 0.95f}, true},   {"beside the handle", {0.3f, -1.0f}, false},
        {"beside the blade", {0.2f, 0.6f}, false},  {"wood above the tip", {0, 1.3f}, false},
        {"below the handle", {0, -1.9f}, false},
    };
    for (const auto& k : cases) {
        const Vector2 p = Vector2(0.5f, -2.5f) + k.offset;
        grip->HandleTouch(engine::TouchPhase::Began, p, false);
        EXPECT_EQ(grip->Touched(), k.grabbed) << k.where;
        grip->HandleTouch(engine::TouchPhase::Ended, p, false);
    }
    grip->HandleTouch(engine::TouchPhase::Began, Vector2(0.5f, -3.5f), true);  // the handle, under a button
    EXPECT_FALSE(grip->Touched());
}

TEST_F(SpongeTest, GrabbedByItsPictureOnly) {
    TurningSponge* sponge = MakeSponge(nullptr, {0, -3, 0});  // top edge (the grit face) at y = -1.75
    const struct {
        const char* where;
        Vector2 p;
        bool grabbed;
    } cases[] = {
        {"middle of the sponge", {0, -2.05f}, true},
        {"its left end", {-0.42f, -2.05f}, true},
        {"beside it", {0.7f, -2.05f}, false},
        {"the outline's centre, below the picture", {0, -3}, false},
    };
    for (const auto& k : cases) {
        sponge->Drag(true, true, false, k.p, false);
        EXPECT_EQ(sponge->IsTouched(), k.grabbed) << k.where;
        sponge->Drag(false, false, true, k.p, false);
    }
}

}  // namespace
}  // namespace spindle::test
