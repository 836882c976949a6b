// The level's stage machine driven through the real play scene: the stage
// order, the skip to evaluation when the wood is gone, replays, and the HUD.
#include <cmath>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "lathe/ChiselShape.h"
#include "lathe/ChiselTable.h"
#include "lathe/PatternController.h"
#include "lathe/PatternShape.h"
#include "lathe/TouchDragChisel.h"
#include "lathe/TurningController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "play/ChiselButtonGroup.h"
#include "play/ColorPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/FillScreen.h"
#include "play/GrindingState.h"
#include "play/ItemChisel.h"
#include "play/LevelStartValueCache.h"
#include "play/MarkerTable.h"
#include "play/NpcEvaluate.h"
#include "play/Painter.h"
#include "play/SpongeButtonGroup.h"
#include "play/TurningState.h"
#include "services/LoadingRewardAd.h"
#include "support/PlayFixture.h"

using namespace spindle;

namespace {

// Helpers on top of the play scene fixture. Each one goes through Gm() at the time of the call and
// keeps nothing, so it still finds the right objects after a test calls LoadPlay again. The tests
// count time in frames at 60 a second: Tick(120) is two seconds.
class PlayFlowTest : public testing_support::PlayTest {
protected:
    TurningController* Wood() { return Gm()->targetGo->GetComponent<TurningController>(); }
    std::shared_ptr<engine::Sprite> Background() {
        return Gm()->backgroundObj->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    // Returns void because gtest's ASSERT macros need that. Once it has succeeded, Polygon() is
    // null, so a caller must not dereference it as the other tests do.
    void CutEverythingAway() {
        // Corners go top left, bottom left, bottom right, top right, the same order as the smaller
        // bites cut below. The square only has to be far larger than any blank.
        const GridPath everything{{-1000000, 1000000}, {-1000000, -1000000}, {1000000, -1000000}, {1000000, 1000000}};
        ASSERT_TRUE(Wood()->Clip(everything));
        ASSERT_EQ(Wood()->Polygon(), nullptr);
    }
};

TEST_F(PlayFlowTest, StagesRunInOrderAndTheBackgroundChangesAtEvaluation) {
    LoadPlay(0);
    // The stage is identified by type: CurrentAs gives null unless the running stage is the one
    // asked for.
    ASSERT_NE(Gm()->CurrentAs<TurningState>(), nullptr);
    EXPECT_EQ(Background(), Gm()->turningBgSprite);
    ASSERT_NE(Wood()->Polygon(), nullptr);
    EXPECT_EQ(Wood()->Polygon()->size(), 4u);  // a fresh blank
    // Compares addresses, not contents: the static pointer and the controller must refer to the
    // same pattern object.
    EXPECT_EQ(PatternShape::Current, PatternController::Instance()->CurPatternShape());
    Next();
    EXPECT_NE(Gm()->CurrentAs<GrindingState>(), nullptr);
    EXPECT_TRUE(Gm()->IsGrindingState());
    Next();
    EXPECT_NE(Gm()->CurrentAs<ColorPaintingState>(), nullptr);
    Next();
    EXPECT_NE(Gm()->CurrentAs<EvaluatingState>(), nullptr);
    EXPECT_EQ(Background(), Gm()->evaluateBgSprite);
    EXPECT_FALSE(Ui()->LevelProgressObj()->ActiveSelf());  // the medium banner took its place
}

TEST_F(PlayFlowTest, NoWoodLeftSkipsStraightToEvaluating) {
    LoadPlay(0);
    CutEverythingAway();
    // A single step from turning has to land in evaluating, with neither grinding nor painting in
    // between, since both would need a profile to work on.
    Next();
    ASSERT_NE(Gm()->CurrentAs<EvaluatingState>(), nullptr);
    EXPECT_EQ(Background(), Gm()->evaluateBgSprite);
    Tick(120);  // the verdict comes even with nothing to judge
    EXPECT_TRUE(Gm()->CurrentAs<EvaluatingState>()->Spinning());
    EXPECT_FLOAT_EQ(Gm()->CurrentAs<EvaluatingState>()->Accuracy(), 0.0f);
}

TEST_F(PlayFlowTest, ReplayFromEvaluatingStartsTheSamePatternThenRaisesOnReset) {
    LoadPlay(0);
    const PatternShape* pattern = PatternShape::Current;
    for (int i = 0; i < 3; ++i) Next();
    ASSERT_NE(Gm()->CurrentAs<EvaluatingState>(), nullptr);
    bool turningWhenRaised = false;
    int raised = 0;
    // The handler notes the stage at the moment of the event. Checking after ResetState returns
    // could not tell whether the event came before or after the change back to turning.
    const auto token = EvaluatingState::OnReset.Add([&] {
        ++raised;
        turningWhenRaised = Gm()->CurrentAs<TurningState>() != nullptr;
    });
    Gm()->ResetState();
    // The handler holds references to this test's locals and the event is static, so it must be
    // removed before the test returns.
    EvaluatingState::OnReset.Remove(token);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(turningWhenRaised);
    EXPECT_EQ(PatternShape::Current, pattern);
    EXPECT_EQ(Wood()->Polygon()->size(), 4u);
    EXPECT_EQ(Background(), Gm()->turningBgSprite);
}

TEST_F(PlayFlowTest, ToggleVibrateFlipsAndRestores) {
    LoadPlay(0);
    // The second argument is the value given when nothing is stored, so vibration counts as on by
    // default. The later reads pass -1 instead, which tells a stored 0 or 1 from a missing entry.
    EXPECT_EQ(PrefManager::GetInt("Vibration", 1), 1);
    Gm()->ToggleVibrate();
    EXPECT_EQ(PrefManager::GetInt("Vibration", -1), 0);  // a fresh install stores 0
    Gm()->ToggleVibrate();
    EXPECT_EQ(PrefManager::GetInt("Vibration", -1), 1);
}

TEST_F(PlayFlowTest, TurningResetGivesAFreshBlankAndHidesTheRepairOffer) {
    LoadPlay(0);
    Tick(5);  // the chisel row has chosen its first chisel
    auto* turning = Gm()->CurrentAs<TurningState>();
    ASSERT_NE(turning->chiselGo.Get(), nullptr);
    const GridPath bite{{-500, -2500}, {-500, -5000}, {500, -5000}, {500, -2500}};  // a groove from the surface
    ASSERT_TRUE(Wood()->Clip(bite));
    // An uncut blank is a rectangle of 4 points, so more than 4 proves that the groove changed the
    // outline and that the reset has something to undo.
    EXPECT_GT(Wood()->Polygon()->size(), 4u);
    Ui()->ShowRepairButton([] {});
    // Moves the chisel off its spawn point; otherwise the position check after the reset could
    // pass without the reset doing anything.
    turning->chiselGo->transform()->SetPosition({1, -3, 0});
    Gm()->ResetState();
    EXPECT_EQ(Wood()->Polygon()->size(), 4u);
    EXPECT_FALSE(Ui()->RepairButtonShown());
    EXPECT_EQ(turning->chiselGo->transform()->Position(), Gm()->startValueCache->chiselSpawnTransform->Position());
}

TEST_F(PlayFlowTest, ReplacingTheChiselSwapsOnceAndUsesTheHiltEntry) {
    struct Case {
        int selectedHilt;
        // The expected row in the hilt list is the stored selection plus one: -1, nothing
        // selected, gives row 0, and 2 gives row 3.
        size_t entry;
    };
    for (const Case c : {Case{-1, 0}, Case{2, 3}}) {
        SCOPED_TRACE(c.selectedHilt);
        // Stored before the scene loads, so the scene and the later swap both see this selection.
        PrefManager::SetInt(PrefManager::KEY_CUR_SELECTED_HILT, c.selectedHilt);
        LoadPlay(0);
        Tick(5);
        auto* turning = Gm()->CurrentAs<TurningState>();
        // Has to be a different chisel from the one picked on load, because asking for the chisel
        // already in hand starts no swap.
        const engine::Prefab tpl = ChiselTable::Default().GetChiselInfoAtIndex(1)->chiselTemplate;
        turning->ReplaceChisel(tpl);
        EXPECT_TRUE(turning->IsReplacingChisel());
        turning->ReplaceChisel(tpl);  // a second request during the swap is the same chisel once it lands
        Tick(30);
        EXPECT_FALSE(turning->IsReplacingChisel());
        ASSERT_EQ(turning->chiselGo->GetName(), tpl.name);
        turning->ReplaceChisel(tpl);
        EXPECT_FALSE(turning->IsReplacingChisel());  // already in hand: nothing to do
        auto* drag = turning->chiselGo->GetComponent<TouchDragChisel>();
        EXPECT_FLOAT_EQ(drag->maxDragSpeedContact, Ui()->HiltDataList()[c.entry].speed);
        // The hilt is found by position, as the third child of the chisel, so reordering the
        // template's children breaks this lookup.
        auto* hilt = turning->chiselGo->transform()->GetChild(2)->gameObject()->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(hilt->sprite, Ui()->HiltDataList()[c.entry].sprite);
    }
}

// The plain chisel row: the chosen button lit, the others dimmed, and its
// chisel put on the lathe; a tap on another button swaps to that one.
TEST_F(PlayFlowTest, ChiselButtonGroupLightsTheChosenChiselAndPutsItOnTheLathe) {
    LoadPlay(0);
    Tick(30);
    auto* turning = Gm()->CurrentAs<TurningState>();
    ASSERT_NE(turning, nullptr);
    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Row");
    auto* rowGo = engine::UiFactory::CreateObject("Chisels", canvas->transform(), {600, 120});
    rowGo->SetActive(false);
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(engine::UiFactory::CreateButton(rowGo->transform(), "Chisel", "panel_card", "", {94, 104}));
        engine::UiFactory::CreateImage(buttons.back()->transform(), "Picture", "", {84, 84});
    }
    auto* row = rowGo->AddComponent<ChiselButtonGroup>();
    row->chiselTabel = &ChiselTable::Default();
    rowGo->SetActive(true);  // chooses the first chisel
    ASSERT_EQ(row->chiselButtonDatas.size(), 3u);
    EXPECT_EQ(row->SelectedIndex(), 0);
    EXPECT_NE(buttons[0]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->GetSprite().texture,
              nullptr);

    row->SelectButton(2);
    Tick(30);
    const auto tint = [&](int i) { return row->chiselButtonDatas[static_cast<size_t>(i)].layoutImage->GetColor(); };
    EXPECT_EQ(tint(2), ChiselButtonGroup::CHOSEN);
    EXPECT_EQ(tint(0), ChiselButtonGroup::DIMMED);
    EXPECT_EQ(tint(1), ChiselButtonGroup::DIMMED);
    EXPECT_EQ(turning->chiselGo->GetName(), ChiselTable::Default().GetChiselInfoAtIndex(2)->name);

    buttons[1]->onClick.Invoke();
    Tick(30);
    EXPECT_EQ(row->SelectedIndex(), 1);
    EXPECT_EQ(turning->chiselGo->GetName(), ChiselTable::Default().GetChiselInfoAtIndex(1)->name);
}

// With no advert ready a locked chisel's button turns its spinner and takes
// no tap; a usable chisel's button is never held up.
TEST_F(PlayFlowTest, LockedChiselsWaitForAnAdvertWithASpinner) {
    LoadPlay(0);
    Tick(30);
    std::vector<ItemChisel*> items;
    for (ItemChisel* item : Ui()->turningToolsGroup->GetComponentsInChildren<ItemChisel>()) items.push_back(item);
    ASSERT_EQ(items.size(), 10u);
    for (ItemChisel* item : items) {
        SCOPED_TRACE(item->indexOfThisChisel);
        ASSERT_TRUE(item->loadingRewardAd);
        auto* button = item->GetComponent<engine::Button>();
        if (item->isFreeChisel) {
            EXPECT_TRUE(button->Interactable());
            EXPECT_FALSE(item->AdsBadgeShown());
        } else {
            EXPECT_TRUE(item->AdsBadgeShown());
            EXPECT_TRUE(item->loadingRewardAd->IsLoading());
            EXPECT_TRUE(item->loadingRewardAd->GetComponent<engine::Image>()->Enabled());
            EXPECT_FALSE(button->Interactable());
        }
    }
    EXPECT_TRUE(items[0]->isFreeChisel);
    EXPECT_FALSE(items[3]->isFreeChisel);
}

// From 9:16 to 9:21 the camera shows the whole lathe, headstock to
// tailstock, with room to spare; at the counter it shows the whole judged
// piece and the pattern beside it, with room to spare too.
TEST_F(PlayFlowTest, TheWholeLatheAndTheJudgedPieceFitEveryPortraitScreen) {
    LoadPlay(0);
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    const auto bounds = [](const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::Renderer>()->WorldBounds();
    };
    const float aspects[] = {9.0f / 16, 9.0f / 18, 9.0f / 19.5f, 9.0f / 20, 9.0f / 21};
    for (const float aspect : aspects) {
        SCOPED_TRACE(aspect);
        cam->SetAspect(aspect);
        Tick();
        const engine::Vector3 c = cam->transform()->Position();
        const float halfW = cam->orthographicSize * aspect, halfH = cam->orthographicSize;
        const float left = bounds("Headstock").Min().x, right = bounds("Tailstock").Max().x;
        EXPECT_GE(left, c.x - halfW + 0.05f);
        EXPECT_LE(right, c.x + halfW - 0.05f);
        EXPECT_GE(bounds("Bed").Min().y, c.y - halfH);
        EXPECT_LE(bounds("Headstock").Max().y, c.y + halfH);
        // The blank keeps a fair share of the width.
        EXPECT_GT(3.2f / (2 * halfW), 0.5f);
    }
    Next();
    Next();
    Next();
    ASSERT_NE(Gm()->CurrentAs<EvaluatingState>(), nullptr);
    Tick(240);  // the piece is set down on the counter and spins beside its pattern
    for (const float aspect : aspects) {
        SCOPED_TRACE(aspect);
        cam->SetAspect(aspect);
        Tick();
        const engine::Vector3 c = cam->transform()->Position();
        const float halfW = cam->orthographicSize * aspect, halfH = cam->orthographicSize;
        for (const char* name : {"Workpiece", "PatternProjection2"}) {
            SCOPED_TRACE(name);
            const engine::Bounds b = bounds(name);
            ASSERT_GT(b.Size().x, 0.5f);
            EXPECT_GE(b.Min().x, c.x - halfW + 0.2f);
            EXPECT_LE(b.Max().x, c.x + halfW - 0.2f);
            EXPECT_GE(b.Min().y, c.y - halfH);
            EXPECT_LE(b.Max().y, c.y + halfH);
        }
        // The whole blank, never cut, keeps a fair share of the width.
        EXPECT_GT(bounds("Workpiece").Size().x / (2 * halfW), 0.4f);
        // The counter of the picture stays under the counter's front.
        const engine::Bounds bg = bounds("Background");
        const float counterInPicture = bg.Max().y - bg.Size().y * 1200.0f / 1920.0f;
        EXPECT_NEAR(counterInPicture, PlayScene::kCounterY, 0.01f);
        EXPECT_NEAR(bounds("CounterFront").Max().y, PlayScene::kCounterY, 0.01f);
    }
    cam->ResetAspect();
}

TEST_F(PlayFlowTest, GrindingReportsTurningTimeAndReplayRestoresTheTurnedProfile) {
    LoadPlay(0);
    const GridPath bite{{-800, -2400}, {-800, -5000}, {300, -5000}, {300, -2400}};
    ASSERT_TRUE(Wood()->Clip(bite));
    // A copy, not a reference, because the grinding below changes the live profile.
    const GridPath turned = *Wood()->Polygon();
    Next();
    Tick(30);  // the sponge arrives after a quarter second
    auto events = Events("tarn_level_end");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["step_name"], "step_2");
    // The clock is read now, so the one second (60 frames) that has run since the event is taken
    // off first, then the start time of step 2. The tolerance of 0.05 s is three frames.
    const double expected = engine::Time::RealtimeSinceStartup() - 60.0 / 60.0 - Utility::START_TIME_IN_SECONDS_STEP_2;
    EXPECT_NEAR(events.back()["time"].get<double>(), expected, 0.05);
    auto* grinding = Gm()->CurrentAs<GrindingState>();
    ASSERT_NE(grinding->spongeObj.Get(), nullptr);
    const GridPath sanded{{-7000, -2900}, {-7000, -5000}, {7000, -5000}, {7000, -2900}};
    ASSERT_TRUE(Wood()->Grind(sanded));
    // Without a real change here, the comparison after the reset would prove nothing.
    ASSERT_NE(*Wood()->Polygon(), turned);
    grinding->spongeButtonGroup->spongeSizeSlider->SetValue(1);
    Gm()->ResetState();
    EXPECT_EQ(*Wood()->Polygon(), turned);
    EXPECT_FLOAT_EQ(grinding->spongeObj->transform()->LocalScale().x, 1.0f);
}

// Sanding touches the whole profile (it is simplified after every cut), so a
// sponge that arrived in the wood would spoil the turned piece untouched.
TEST_F(PlayFlowTest, TheSpongeArrivesClearOfTheWoodAndSandsNothingUntilMoved) {
    LoadPlay(0);
    const GridPath bite{{-800, -2400}, {-800, -5000}, {300, -5000}, {300, -2400}};
    ASSERT_TRUE(Wood()->Clip(bite));
    const GridPath turned = *Wood()->Polygon();
    Next();
    Tick(60);
    auto* grinding = Gm()->CurrentAs<GrindingState>();
    ASSERT_NE(grinding, nullptr);
    ASSERT_NE(grinding->spongeObj.Get(), nullptr);
    EXPECT_EQ(*Wood()->Polygon(), turned);
    const auto* shape = grinding->spongeObj->GetComponent<ChiselShape>();
    float top = -1e9f;
    for (const auto& p : shape->points) top = std::max(top, p.y + shape->offset.y);
    // The highest point of the sponge's outline must lie below the wood's lower surface at
    // -height. The sum adds only position, point and offset, so it holds for a sponge that is
    // neither turned nor scaled in y.
    EXPECT_LT(grinding->spongeObj->transform()->Position().y + top, -Wood()->height);
}

TEST_F(PlayFlowTest, SpongeSliderScalesWidthButNeverTheOutlineHeight) {
    LoadPlay(0);
    Next();
    Tick(30);
    auto* group = Gm()->CurrentAs<GrindingState>()->spongeButtonGroup.Get();
    ASSERT_NE(group, nullptr);
    // A copy of the unscaled outline, which every expected width is worked out from.
    const auto base = group->OriginalSpongeBound();
    auto* shape = Gm()->CurrentAs<GrindingState>()->spongeObj->GetComponent<ChiselShape>();
    // The scale is 1 + 3.5 * percent: 4.5 at 1.0 and 2.75 at 0.5. Going from the wide setting to
    // the narrower one also shows that each change starts from the original outline; compounding
    // would give 4.5 * 2.75 = 12.375.
    for (const auto& [percent, scale] : std::vector<std::pair<float, float>>{{1.0f, 4.5f}, {0.5f, 2.75f}}) {
        group->OnChangeSpongeSize(percent);
        ASSERT_EQ(shape->points.size(), base.size());
        for (size_t i = 0; i < base.size(); ++i) {
            EXPECT_FLOAT_EQ(shape->points[i].x, base[i].x * scale);
            EXPECT_FLOAT_EQ(shape->points[i].y, base[i].y);
        }
    }
}

TEST_F(PlayFlowTest, EvaluatingVerdictTimingsByAccuracy) {
    // The percent rounds half to even; the pause after the verdict and the
    // customer's reaction follow it.
    struct Case {
        float accuracy;
        int percent;
        const char* reaction;
    };
    // 30.5 rounds to 30 and 31.5 to 32, so the first two cases fall on either side of the limit
    // between "bad" and "good"; 79.5 rounds to 80 and reaches "verygood".
    for (const Case c : {Case{0.305f, 30, "bad"}, Case{0.315f, 32, "good"}, Case{0.795f, 80, "verygood"}}) {
        SCOPED_TRACE(c.accuracy);
        EXPECT_EQ(Utility::AccuracyPercent(c.accuracy), c.percent);
        LoadPlay(0);
        for (int i = 0; i < 3; ++i) Next(1);
        Tick(120);  // past the presentation and the verdict
        Utility::CUR_NPC_OFFER_INDEX = 1;
        // The level's own verdict has already run by now, so its customer is hidden before a
        // second evaluation starts with a chosen accuracy.
        Ui()->DisableAllNpcs();
        Ui()->StartEvaluating(c.accuracy);
        const float wait = c.percent > 30 ? 1.6f : 1.0f;
        // Stops two frames short of the pause, and the next Tick(4) ends two frames past it. For
        // 1.6 s that is frame 94, then frame 98.
        Tick(static_cast<int>(std::floor(wait * 60)) - 2);
        EXPECT_FALSE(Ui()->npcEvaluateSkeletonList[1]->ActiveSelf());
        Tick(4);
        ASSERT_TRUE(Ui()->npcEvaluateSkeletonList[1]->ActiveSelf());
        EXPECT_FALSE(Ui()->npcEvaluateSkeletonList[0]->ActiveSelf());
        EXPECT_EQ(Ui()->npcEvaluateSkeletonList[1]->GetComponent<NpcEvaluate>()->LastReaction(), c.reaction);
    }
}

TEST_F(PlayFlowTest, PatternProjectionIsTheMirrorOfThePieceAtEvaluation) {
    LoadPlay(0);
    for (int i = 0; i < 3; ++i) Next(1);
    Tick(150);
    engine::Transform* piece = Gm()->targetGo->transform();
    engine::Transform* pattern = Gm()->patternProjGo_2->transform();
    ASSERT_TRUE(Gm()->patternProjGo_2->ActiveSelf());
    // The mirror is across x = 0: only x changes sign, while height and scale match.
    EXPECT_FLOAT_EQ(pattern->LocalPosition().x, -piece->LocalPosition().x);
    EXPECT_FLOAT_EQ(pattern->LocalPosition().y, piece->LocalPosition().y);
    EXPECT_EQ(pattern->LocalScale(), piece->LocalScale());
}

TEST_F(PlayFlowTest, RankBarFill) {
    struct Case {
        int level;
        float fill;
    };
    // Fresh install: empty; 25 done between thresholds 20 and 30: half; last rank: full.
    for (const Case c : {Case{1, 0.0f}, Case{26, 0.5f}, Case{400, 1.0f}}) {
        SCOPED_TRACE(c.level);
        PrefManager::SetCurrentLevel(c.level);
        LoadPlay(0);
        EXPECT_FLOAT_EQ(Ui()->ProgressFill(), c.fill);
    }
}

TEST_F(PlayFlowTest, RepairButtonLeavesAfterItsLiveTimeAndWhenTurningEnds) {
    LoadPlay(0);
    Ui()->ShowRepairButton([] {});
    Ui()->PunchRepairButton();
    Ui()->StartDisableRepairPatternAdsRoutine();
    // 19 seconds in, the button must still be there; 70 frames later, at about 20.2 s, it must be
    // gone.
    Tick(60 * 19);
    EXPECT_TRUE(Ui()->RepairButtonShown());
    Tick(70);
    EXPECT_FALSE(Ui()->RepairButtonShown());
    Ui()->ShowRepairButton([] {});
    // One frame is far too short for the live time to run out, so leaving the turning stage is
    // what hides the button.
    Next(1);
    EXPECT_FALSE(Ui()->RepairButtonShown());
}

TEST_F(PlayFlowTest, PaintingSweepsColourAndSwapsMarkers) {
    LoadPlay(0);
    Next();
    Next(80);  // through the lift to the painting stage
    auto* painting = Gm()->CurrentAs<ColorPaintingState>();
    ASSERT_NE(painting, nullptr);
    ASSERT_NE(painting->MarkerObj(), nullptr);  // the panel put marker 2 in hand
    painting->ChangePainterColor(engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1));
    // Paint with a finger on the wood for 2.1 s.
    const engine::Vector2 onWood(540, 1100);
    engine::Input::Push({0, engine::PointerAction::Down, onWood});
    for (int f = 0; f < 126; ++f) {
        Tick();
        // f is 119 on the 120th frame, 2.0 s into the stroke, where the sweep has reached the end
        // colour. The loop runs six frames more, so the next sweep is barely under way and blue is
        // still below 0.1.
        if (f == 119) { EXPECT_NEAR(painting->CurrentBrushColor().b, 1.0f, 0.02f); }
    }
    EXPECT_LT(painting->CurrentBrushColor().b, 0.1f);  // a new sweep began from red
    // Lifts the finger, and the Tick lets the scene see it, so the stroke is over before the
    // marker swap begins.
    engine::Input::Push({0, engine::PointerAction::Up, onWood});
    Tick();
    // Swap the marker: the brush size changes only when the new pen appears.
    const MarkerInfo* big = MarkerTable::Default().GetMarkerInfo(4);
    const float before = Gm()->painterGo->GetComponent<Painter>()->brushSize;
    painting->ChangeMarker(big->markerTemplate, big->markerSize);
    EXPECT_TRUE(painting->IsReplacingMarker());
    // After 6 frames the swap is still running and the old size must hold; 20 more let it finish.
    Tick(6);
    EXPECT_FLOAT_EQ(Gm()->painterGo->GetComponent<Painter>()->brushSize, before);
    Tick(20);
    EXPECT_FALSE(painting->IsReplacingMarker());
    EXPECT_FLOAT_EQ(Gm()->painterGo->GetComponent<Painter>()->brushSize, static_cast<float>(big->markerSize));
    EXPECT_EQ(painting->MarkerObj()->GetName(), big->markerTemplate.name);
}

}  // namespace
