// The bot's play in each stage of a level.
#include <algorithm>
#include <cmath>

#include "bot/ChiselDriver.h"
#include "bot/PlayerBot.h"
#include "bot/ScreenTargets.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "lathe/AccuracyEvaluator.h"
#include "lathe/ChiselShape.h"
#include "lathe/ChiselTable.h"
#include "lathe/PatternShape.h"
#include "lathe/TurningChisel.h"
#include "lathe/TurningController.h"
#include "lathe/TurningSponge.h"
#include "play/ColorPaintingState.h"
#include "play/EvaluatingPanel.h"
#include "play/EvaluatingState.h"
#include "play/GameManager.h"
#include "play/GrindingState.h"
#include "play/ItemChisel.h"
#include "play/SpongeButtonGroup.h"
#include "play/TurningState.h"
#include "play/UIManager.h"

namespace spindle::bot {

using engine::Vector2;
using engine::Vector3;

namespace {

// The chisels the bot works with: a tall, narrow gouge for roughing (it has
// to be unlocked once) and the free parting tool for the finishing pass.
constexpr const char* kRoughingChisel = "Detail gouge";
constexpr const char* kFinishingChisel = "Parting tool";
// How far the finishing pass of a repair level reaches into the pattern: it
// touches it on purpose, and the repair then puts it back.
constexpr float kRepairPassMargin = -0.003f;
constexpr float kFinishingStep = 0.01f;

// The sponge's gentle pass: speed along the piece, how far it keeps clear of
// the wood, how far it presses in and for how many frames per way.
constexpr float SAND_SPEED = 0.04f;
constexpr float SAND_CLEARANCE = 0.03f;
constexpr float SAND_PRESS = 0.004f;
constexpr int SAND_PRESS_FRAMES = 6;
// Frames of one painted stroke (a zigzag of the marker's tip over the piece).
constexpr int STROKE_FRAMES = 60;
// Accuracy lost to sanding beyond which the bot replays the stage.
constexpr float SAND_UNDO_LOSS = 0.05f;

// Extents of the workpiece in world units, measured once and then used as fixed bounds. Both the
// carving plan and the tool paths below rely on these bounds rather than on the profile as it
// changes.
struct Wood {
    float left = 0, right = 0, bottom = 0, axis = 0;
};

// The edge holds the profile above the axis, so the underside is found by mirroring: with the axis
// at 1.0 and the highest edge point at 1.4, the radius is 0.4 and bottom is 0.6. An empty edge
// leaves left above right (1e9 and -1e9) and bottom on the axis.
Wood WoodOf(const TurningController& work) {
    Wood w;
    w.axis = work.transform()->Position().y;
    w.left = 1e9f, w.right = -1e9f;
    float radius = 0;
    for (const Vector2& p : work.Edge()) {
        w.left = std::min(w.left, p.x);
        w.right = std::max(w.right, p.x);
        radius = std::max(radius, p.y - w.axis);
    }
    w.bottom = w.axis - radius;
    return w;
}

// The largest radius of the profile over [x0, x1].
float LargestRadius(const TurningController& work, float x0, float x1) {
    const float axis = work.transform()->Position().y;
    const auto& e = work.Edge();
    float best = 0;
    for (size_t i = 0; i + 1 < e.size(); ++i) {
        const Vector2 a = e[i], b = e[i + 1];
        // Clips the segment to the window. When the two do not overlap, lo ends up above hi and
        // the segment is skipped; if that happens to every segment, the result stays 0.
        const float lo = std::max(std::min(a.x, b.x), x0), hi = std::min(std::max(a.x, b.x), x1);
        if (lo > hi) continue;
        // Height of the segment at x. A nearly vertical segment would divide by almost zero, so
        // its higher end is taken instead.
        auto at = [&](float x) {
            return std::fabs(b.x - a.x) < 1e-7f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        };
        // A straight segment is highest at one of its ends, so the two clipped ends are enough.
        // For (0, 1.2) to (1, 1.6), an axis at 1 and a window from 0.5, the heights are 1.4 and
        // 1.6 and the radius is 0.6.
        best = std::max({best, at(lo) - axis, at(hi) - axis});
    }
    return best;
}

// Leaves out the first and last points of the polygon and keeps the ones between them in order.
// Two points or fewer give an empty contour; writing the test as i + 1 < size keeps the unsigned
// size from wrapping on an empty polygon.
std::vector<Vector2> ContourOf(const PatternShape& pattern) {
    const GridPath& down = pattern.DownPolygon();
    std::vector<Vector2> out;
    for (size_t i = 1; i + 1 < down.size(); ++i) out.push_back(MathExtension::ToVector2(down[i]));
    return out;
}

// Points relative to the tool's own origin with the shape's offset added; the tool's position is
// not included. It serves the sponge as well as the chisels, and is empty for an object without a
// ChiselShape.
std::vector<Vector2> OutlineOf(const engine::GameObject& tool) {
    std::vector<Vector2> out;
    if (const auto* shape = tool.GetComponent<ChiselShape>())
        for (const Vector2& v : shape->points) out.push_back(v + shape->offset);
    return out;
}

// Clipper's area is signed by the direction of the path, hence the absolute value. It is in
// squared grid units, so it is good for comparing two moments, as TakeRepair does, and not as a
// world area. A missing piece or polygon counts as 0.
double ProfileArea(const TurningController* work) {
    return work && work->Polygon() ? std::abs(ClipperLib::Area(*work->Polygon())) : 0.0;
}

// Looks the index up by name so that the order of the table can change; -1 when no entry has that
// name.
int ChiselIndex(const char* name) {
    const ChiselTable& table = ChiselTable::Default();
    for (int i = 0; i < table.Count(); ++i)
        if (table.GetChiselInfoAtIndex(i)->name == name) return i;
    return -1;
}

ItemChisel* ChiselButton(int index) {
    for (ItemChisel* item : engine::GameObject::FindObjectsOfType<ItemChisel>())
        if (item->indexOfThisChisel == index) return item;
    return nullptr;
}

}  // namespace

// ---- Turning -----------------------------------------------------------------

engine::Routine PlayerBot::Turning(int index) {
    // Looked up afresh on each use: the state can end during any co_await, so a pointer kept from
    // before one could be stale.
    auto turning = [this] {
        GameManager* gm = Game();
        return gm ? gm->CurrentAs<TurningState>() : nullptr;
    };
    co_await WaitUntil(
        [&] {
            TurningState* t = turning();
            return t && t->chiselGo && !t->IsReplacingChisel();
        },
        -1, nullptr);
    TurningController* work = Workpiece();
    const PatternShape* pattern = PatternShape::Current;
    if (!work || !pattern) co_return;
    // Measured before the first cut. Both the roughing and the finishing plan use these original
    // extents, even though the wood has shrunk by the second.
    const Wood wood = WoodOf(*work);

    const int rough = ChiselIndex(kRoughingChisel), finish = ChiselIndex(kFinishingChisel);
    co_await PickChisel(rough, true);
    // The roughing tool may not be in hand, for example when its unlock did not go through. The
    // bot then asks for the finishing tool, without permission to unlock, and carves with
    // whichever tool it ends up holding.
    if (turning() && turning()->chiselGo && turning()->chiselGo->GetName() != kRoughingChisel)
        co_await PickChisel(finish, false);
    if (!turning() || !turning()->chiselGo) co_return;

    CarveSettings settings;
    settings.margin = skillMargin_;
    {
        // The planner works from the outline of the chisel in hand, so it has to be built after
        // the pick. The repair pass below builds another one for the same reason.
        CarvePlanner planner(OutlineOf(*turning()->chiselGo), ContourOf(*pattern), wood.axis);
        co_await Carve(planner.Roughing(wood.left, wood.right, wood.bottom, settings));
    }
    if (wantRepair_ && turning()) {
        co_await PickChisel(finish, false);
        // Checked again because the pick spans many frames, in which the stage may have ended or
        // the chisel gone.
        if (turning() && turning()->chiselGo) {
            CarvePlanner planner(OutlineOf(*turning()->chiselGo), ContourOf(*pattern), wood.axis);
            co_await Carve(planner.Finishing(wood.left, wood.right, index % 2 == 0, kRepairPassMargin, kFinishingStep));
            co_await TakeRepair();
        }
    }
    // Taken after the repair, if there was one, and before the tap on "next" leaves the stage, so
    // it describes the piece as it goes on to sanding.
    level_->accuracyTurned = AccuracyEvaluator::CalculateAccuracy(Workpiece());
    Screenshot("turning");
    bool tapped = false;
    if (UIManager* ui = UIManager::Instance()) co_await TapSelectable(ui->nextStateButton, 600, &tapped);
    // The arrival of the next stage is what counts, not the tap's result. Turning can lead
    // straight to the evaluation, in which case Grinding and Painting return at once.
    co_await WaitUntil(
        [this] {
            GameManager* gm = Game();
            return gm && (gm->CurrentAs<GrindingState>() || gm->CurrentAs<EvaluatingState>());
        },
        -1, nullptr);
}

// Takes the legs by value so that the coroutine owns them across its suspensions. `from` is the
// first leg not yet finished, and it survives a change of chisel.
engine::Routine PlayerBot::Carve(std::vector<CarveLeg> legs) {
    size_t from = 0;
    while (from < legs.size()) {
        GameManager* gm = Game();
        TurningState* turning = gm ? gm->CurrentAs<TurningState>() : nullptr;
        if (!turning) co_return;
        engine::GameObject* chisel = turning->chiselGo.Get();
        // During a swap there is nothing to drive. The loop idles a frame at a time without
        // touching `from`, so no leg is lost.
        if (!chisel || turning->IsReplacingChisel()) {
            co_await engine::NextFrame();
            continue;
        }
        // The driver is given only the remaining legs and counts from 0 within them, so its index
        // is added to `from` afterwards: starting at leg 2 and stopping at its leg 3 resumes at
        // leg 5. The interrupted leg is then driven again from its start.
        ChiselDriver driver(finger_, chisel->transform(), {legs.begin() + static_cast<long>(from), legs.end()});
        while (driver.Step()) co_await engine::NextFrame();
        // A chisel swapped under the finger: carry on with the new one.
        from = driver.Done() ? legs.size() : from + driver.LegIndex();
        // Gives up a frame between drivers. Without it, a driver that stops on its first step
        // would make this loop spin within one frame.
        co_await engine::NextFrame();
    }
}

engine::Routine PlayerBot::PickChisel(int chiselIndex, bool mayUnlock) {
    const ChiselInfo* info = ChiselTable::Default().GetChiselInfoAtIndex(chiselIndex);
    if (!info) co_return;
    // Gives an empty name while a chisel is being replaced, so a swap counts as finished only once
    // the new tool is really in place.
    auto current = [this]() -> std::string {
        GameManager* gm = Game();
        TurningState* t = gm ? gm->CurrentAs<TurningState>() : nullptr;
        return t && t->chiselGo && !t->IsReplacingChisel() ? t->chiselGo->GetName() : std::string();
    };
    // A chisel already in hand returns here and is not added to the report, which lists only the
    // changes made by tapping.
    if (current() == info->name) co_return;
    engine::Ref<ItemChisel> button = ChiselButton(chiselIndex);
    if (!button || (!button->isFreeChisel && !mayUnlock)) co_return;
    // A locked chisel plays a rewarded advert first.
    co_await TapUntil(
        engine::Ref<engine::GameObject>(button->gameObject()), [&] { return current() == info->name; }, 3, nullptr);
    // Checked again rather than taken from TapUntil, so only a chisel that is really in hand goes
    // into the report.
    if (current() == info->name) level_->chisels.push_back(info->name);
}

engine::Routine PlayerBot::TakeRepair() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->RepairButtonShown()) co_return;
    // The button disappearing is enough to stop tapping, but does not prove that wood was put
    // back. The area before and after decides that: only growth counts as repaired.
    const double before = ProfileArea(Workpiece());
    co_await TapUntil(
        engine::Ref<engine::GameObject>(ui->repairPatternAdsBtn->gameObject()),
        [] {
            UIManager* u = UIManager::Instance();
            return !u || !u->RepairButtonShown();
        },
        3, nullptr);
    level_->repaired = ProfileArea(Workpiece()) > before;
}

// ---- Grinding ----------------------------------------------------------------

engine::Routine PlayerBot::Grinding(int index) {
    auto grinding = [this] {
        GameManager* gm = Game();
        return gm ? gm->CurrentAs<GrindingState>() : nullptr;
    };
    GameManager* gm = Game();
    if (gm && gm->CurrentAs<EvaluatingState>()) co_return;  // nothing left to sand
    co_await WaitUntil(
        [&] {
            GrindingState* g = grinding();
            // The stage can be current before its sponge exists, and everything after this needs
            // the sponge.
            return g && g->spongeObj;
        },
        -1, nullptr);
    // A wider sponge now and then, back to the narrowest to sand.
    if (index % 2 == 1) {
        co_await SetSpongeSize(0.3f);
        co_await SetSpongeSize(0.0f);
    }
    // The baseline for judging the sanding. With 0.90 here, a result of 0.84 has lost more than
    // SAND_UNDO_LOSS and leads to a replay, while 0.86 is kept.
    const float turned = AccuracyEvaluator::CalculateAccuracy(Workpiece());
    co_await Sand();
    level_->accuracySanded = AccuracyEvaluator::CalculateAccuracy(Workpiece());
    // Sanding smooths the whole profile and can take detail off with it; a
    // player who sees the shape spoilt replays the stage (a rewarded advert)
    // to get the turned piece back.
    if (level_->accuracySanded < turned - SAND_UNDO_LOSS)
        if (UIManager* ui = UIManager::Instance()) {
            bool restored = false;
            co_await TapUntil(
                engine::Ref<engine::GameObject>(ui->resetStateButton->gameObject()),
                [this, turned] { return AccuracyEvaluator::CalculateAccuracy(Workpiece()) >= turned; }, 3, &restored);
            level_->sandingUndone = restored;
            // Measured again whether or not the reset worked, so the report matches the piece that
            // goes on to the next stage.
            level_->accuracySanded = AccuracyEvaluator::CalculateAccuracy(Workpiece());
        }
    Screenshot("grinding");
    bool tapped = false;
    if (UIManager* ui = UIManager::Instance()) co_await TapSelectable(ui->nextStateButton, 600, &tapped);
    co_await WaitUntil(
        [this] {
            GameManager* g = Game();
            return g && (g->CurrentAs<ColorPaintingState>() || g->CurrentAs<EvaluatingState>());
        },
        -1, nullptr);
}

// Drags the slider's handle to a fraction of the slider's width, 0 being the left end and 1 the
// right. Does nothing when the slider is not there or offers no point to tap.
engine::Routine PlayerBot::SetSpongeSize(float value) {
    SpongeButtonGroup* group = engine::GameObject::FindObjectOfType<SpongeButtonGroup>();
    engine::Slider* slider = group ? group->spongeSizeSlider.Get() : nullptr;
    if (!slider) co_return;
    const auto* area = dynamic_cast<const engine::RectTransform*>(slider->transform());
    const engine::RectTransform* handle = slider->HandleRect();
    const auto start = handle ? ScreenTargets::TapPoint(handle->gameObject()) : ScreenTargets::TapPoint(slider);
    if (!area || !start) co_return;
    const engine::Rect r = area->WorldRect();
    // A slider starting at x = 100 and 200 wide gives 160 for a value of 0.3. The height stays
    // that of the press, so the drag is purely sideways.
    const Vector2 end(r.x + r.width * value, start->y);
    finger_.Press(*start);
    co_await engine::NextFrame();
    // Twelve equal moves, one per frame, so that the slider sees a drag. Counting starts at 1
    // because the press already stands at the start, and the twelfth move lands on the end point.
    for (int i = 1; i <= 12; ++i) {
        finger_.MoveTo(*start + (end - *start) * (static_cast<float>(i) / 12.0f));
        co_await engine::NextFrame();
    }
    finger_.Release();
    co_await engine::NextFrame();
}

engine::Routine PlayerBot::Sand() {
    GameManager* gm = Game();
    GrindingState* grinding = gm ? gm->CurrentAs<GrindingState>() : nullptr;
    TurningController* work = Workpiece();
    if (!grinding || !grinding->spongeObj || !work || !work->Polygon()) co_return;
    engine::Ref<engine::GameObject> sponge = grinding->spongeObj;
    const Wood wood = WoodOf(*work);
    const std::vector<Vector2> outline = OutlineOf(*sponge);
    float halfWidth = 0, top = -1e9f;
    for (const Vector2& v : outline) halfWidth = std::max(halfWidth, std::fabs(v.x)), top = std::max(top, v.y);
    if (outline.empty()) co_return;

    // Take hold of the sponge where it is drawn.
    const Vector3 at = sponge->transform()->Position();
    const auto grab = ScreenTargets::ToolHoldPoint(*sponge->transform());
    const auto grabWorld = grab ? ScreenTargets::ToWorld(*grab) : std::nullopt;
    if (!grabWorld) co_return;
    Vector2 fingerWorld(grabWorld->x, grabWorld->y);
    finger_.Press(*grab);
    co_await engine::NextFrame();
    auto slide = [&](Vector2 delta) {
        fingerWorld += delta;
        if (const auto s = ScreenTargets::FromWorld(Vector3(fingerWorld, 0))) finger_.MoveTo(*s);
    };
    // Under the left end of the piece, just clear of the wood.
    const Vector2 spongeAt(at.x, at.y);
    const Vector2 start(wood.left + halfWidth, wood.bottom - top - 0.05f);
    const Vector2 way = start - spongeAt;
    const int moves = std::max(1, static_cast<int>(std::ceil(glm::length(way) / 0.1f)));
    for (int i = 0; i < moves; ++i) {
        slide(way / static_cast<float>(moves));
        co_await engine::NextFrame();
    }
    // Along the piece and back just clear of the wood, pressing up into it
    // for a few frames in the middle of each way: every frame of contact
    // takes a strip off the largest radius under the sponge, so a light touch
    // smooths the surface without eating into the shape.
    const float run = std::max(0.0f, wood.right - wood.left - 2 * halfWidth);
    const int frames = std::max(1, static_cast<int>(run / SAND_SPEED));
    for (int leg = 0; leg < 2 && sponge && work->Polygon(); ++leg) {
        for (int i = 1; i <= frames && sponge && work->Polygon(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            const float x = leg == 0 ? start.x + run * t : start.x + run * (1 - t);
            const bool press = std::abs(i - frames / 2) < SAND_PRESS_FRAMES / 2;
            const float deepest = wood.axis - LargestRadius(*work, x - halfWidth, x + halfWidth);
            const float topY = press ? deepest + SAND_PRESS : deepest - SAND_CLEARANCE;
            const Vector3 now = sponge->transform()->Position();
            slide(Vector2(x, topY - top) - Vector2(now.x, now.y));
            co_await engine::NextFrame();
        }
    }
    finger_.Release();
    co_await engine::NextFrame();
}

// ---- Colour painting ---------------------------------------------------------

engine::Routine PlayerBot::Painting(int index) {
    auto painting = [this] {
        GameManager* gm = Game();
        return gm ? gm->CurrentAs<ColorPaintingState>() : nullptr;
    };
    GameManager* gm = Game();
    if (gm && gm->CurrentAs<EvaluatingState>()) co_return;
    co_await WaitUntil(
        [&] {
            ColorPaintingState* p = painting();
            UIManager* ui = UIManager::Instance();
            // Both the marker and the panel are needed: strokes are drawn with the one, and
            // colours and pens are picked from the other.
            return p && p->MarkerObj() && !p->IsReplacingMarker() && ui && ui->paintingToolPanel &&
                   ui->paintingToolPanel->ActiveInHierarchy();
        },
        -1, nullptr);
    for (int stroke = 0; stroke < 3 && painting(); ++stroke) co_await Stroke(index, stroke);
    Screenshot("painting");
    bool tapped = false;
    if (UIManager* ui = UIManager::Instance()) co_await TapSelectable(ui->nextStateButton, 600, &tapped);
    co_await WaitUntil(
        [this] {
            GameManager* g = Game();
            return g && g->CurrentAs<EvaluatingState>();
        },
        -1, nullptr);
}

engine::Routine PlayerBot::Stroke(int index, int strokeNumber) {
    GameManager* gm = Game();
    ColorPaintingState* painting = gm ? gm->CurrentAs<ColorPaintingState>() : nullptr;
    TurningController* work = Workpiece();
    if (!painting || !work) co_return;
    const Wood wood = WoodOf(*work);
    // A colour for each stroke, another pen every other stroke.
    co_await ChoosePaint(index, strokeNumber);
    co_await WaitUntil(
        [this] {
            GameManager* g = Game();
            ColorPaintingState* p = g ? g->CurrentAs<ColorPaintingState>() : nullptr;
            return !p || (p->MarkerObj() && !p->IsReplacingMarker());
        },
        120, nullptr);
    // The marker's tip stands HEAD_BRUSH_OFFSET_Y above the finger: a zigzag
    // of the tip over the piece's face, within its outline.
    const float tipOffset = ColorPaintingState::HEAD_BRUSH_OFFSET_Y;
    const float radius = wood.axis - wood.bottom;
    const float band = radius * (0.15f + 0.2f * static_cast<float>((index + strokeNumber) % 3));
    const float x0 = wood.left + 0.15f, x1 = wood.right - 0.15f;
    const int frames = STROKE_FRAMES;
    bool pressed = false;
    for (int i = 0; i <= frames && Game() && Game()->CurrentAs<ColorPaintingState>(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const float x = strokeNumber % 2 == 0 ? x0 + (x1 - x0) * t : x1 - (x1 - x0) * t;
        const float y = wood.axis + band * std::sin(t * 6.2831853f * 3.0f) - tipOffset;
        const auto screen = ScreenTargets::FromWorld(Vector3(x, y, 0));
        if (!screen) break;
        if (!pressed) {
            finger_.Press(*screen);
            pressed = true;
        } else {
            finger_.MoveTo(*screen);
        }
        co_await engine::NextFrame();
    }
    finger_.Release();
    co_await engine::NextFrame();
}

// ---- Results -----------------------------------------------------------------

engine::Routine PlayerBot::Results(int index, bool& replayed) {
    replayed = false;
    auto evaluating = [this] {
        GameManager* gm = Game();
        return gm ? gm->CurrentAs<EvaluatingState>() : nullptr;
    };
    auto panel = [] {
        UIManager* ui = UIManager::Instance();
        EvaluatingPanel* p = ui ? ui->evaluatingPanel.Get() : nullptr;
        return p && p->gameObject()->ActiveInHierarchy() ? p : nullptr;
    };
    auto tappable = [](const engine::Ref<engine::Button>& b) { return ScreenTargets::TapPoint(b.Get()).has_value(); };
    // Ready once the verdict is in, the count-up is over and its buttons answer.
    co_await WaitUntil(
        [&] {
            EvaluatingPanel* p = panel();
            if (!evaluating() || !p || !tappable(p->nextBtn)) return false;
            return !(p->winPanel && p->winPanel->ActiveInHierarchy()) || tappable(p->claimBtn);
        },
        -1, nullptr);
    EvaluatingPanel* p = panel();
    if (!p) co_return;
    if (EvaluatingState* e = evaluating()) {
        level_->accuracy = e->Accuracy();
        level_->accuracyPercent = Utility::AccuracyPercent(e->Accuracy());
    }
    Screenshot("results");
    level_->playRssKb = ResidentKb();
    level_->playHeapKb = HeapInUseKb();
    ResultsAction action = ActionFor(index + options_.firstAction);
    if (action == ResultsAction::Replay && level_->replays > 0) action = ResultsAction::Claim;
    const bool won = p->winPanel && p->winPanel->ActiveInHierarchy();
    const engine::Ref<EvaluatingPanel> ref(p);
    auto go = [&](const engine::Ref<engine::Button>& b) {
        return engine::Ref<engine::GameObject>(b ? b->gameObject() : nullptr);
    };
    bool done = false;
    if (action == ResultsAction::Replay) {
        co_await TapUntil(
            go(p->resetBtn),
            [this] {
                GameManager* gm = Game();
                return gm && gm->CurrentAs<TurningState>();
            },
            3, &done);
        if (done) {
            replayed = true;
            co_return;
        }
    }
    const int coins = PrefManager::Coin();
    if (won && action == ResultsAction::ClaimX3) {
        co_await TapUntil(
            go(p->rewardX3Btn), [ref] { return !ref || ref->Settled(); }, 3, &done);
        if (done) {
            level_->action = "claimx3";
            co_return;
        }
    }
    if (won && action == ResultsAction::Keep) {
        // On a win, "no thanks" leads to the keep page first.
        const int kept = PrefManager::KeptItemsCount();
        co_await TapUntil(
            go(p->nextBtn),
            [ref] { return !ref || (ref->addCollectionPanel && ref->addCollectionPanel->ActiveInHierarchy()); }, 2,
            &done);
        if (done)
            co_await TapUntil(
                go(p->keepBtn), [kept] { return PrefManager::KeptItemsCount() != kept; }, 3, &done);
        if (done) {
            level_->action = "keep";
            level_->keptSlot = PrefManager::CurKeptObjIndex();
            co_return;
        }
    }
    if (won && !(ref && ref->Settled())) {
        if (ref && ref->addCollectionPanel && ref->addCollectionPanel->ActiveInHierarchy()) {
            co_await TapUntil(
                go(p->nextBtn), [ref] { return !ref || ref->Settled(); }, 3, &done);
            level_->action = "next";
            co_return;
        }
        co_await TapUntil(
            go(p->claimBtn), [ref] { return !ref || ref->Settled(); }, 3, &done);
        if (done) {
            level_->action = "claim";
            co_return;
        }
    }
    // A lost level (or anything left over) goes on without coins.
    if (!(ref && ref->Settled())) {
        co_await TapUntil(
            go(p->nextBtn), [ref] { return !ref || ref->Settled(); }, 3, &done);
        // A win's first "no thanks" opens the keep page; the second goes on.
        if (!done && ref && ref->addCollectionPanel && ref->addCollectionPanel->ActiveInHierarchy())
            co_await TapUntil(
                go(p->nextBtn), [ref] { return !ref || ref->Settled(); }, 3, &done);
    }
    level_->action = PrefManager::Coin() != coins ? "claim" : "next";
}

}  // namespace spindle::bot
