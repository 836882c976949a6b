/*
 * Turns the chisel's motion into cuts. LateUpdate sweeps the outline from the previous to the
 * current position, filters the result by bounding box, then tests the pattern before the wood and
 * lets the workpiece do the cutting. Contact state drives both the effects and the drag limit; it
 * ends when the sweep leaves the workpiece's boxes or when the watchdog sees the tool rest.
 * UpdatePoints must have filled the outline before a sweep can hold anything.
 */
#include "lathe/TurningChisel.h"

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "lathe/ChiselShape.h"
#include "lathe/GridClip.h"
#include "lathe/LatheServices.h"
#include "services/AnalyticsManager.h"
#include "ui/AudioManager.h"
#include "lathe/PatternShape.h"
#include "lathe/TouchDragChisel.h"

namespace spindle {

void TurningChisel::Awake() {
    intersection.reserve(4);
    clipPolygon.reserve(32);
}

void TurningChisel::Start() {
    const Vector3 p = transform()->Position();
    // Both positions begin where the tool stands, so the first sweep does not stretch from the
    // origin.
    previousPosition = {p.x, p.y};
    currentPosition = previousPosition;
    chiselShape = GetComponent<ChiselShape>();
    chiselDrag = GetComponent<TouchDragChisel>();
    UpdatePoints();
    // Also gives the drag its normal speed limit, which is 0 until this call.
    EndContact();
    engine::Ref<TurningChisel> self(this);
    StartRoutine(ContactWatchdog(
        transform(), moved, WATCHDOG_TIMEOUT, [self] { return self && self->contacting; },
        [self] {
            if (self) self->EndContact();
        }));
}

void TurningChisel::SetSubject(TurningController* s) {
    subject = s;
    if (chiselShape) UpdatePoints();  // the ceiling follows the new workpiece
}

void TurningChisel::UpdatePoints() {
    basePolygon.clear();
    if (!chiselShape) return;
    float top = -3.4028235e38f;
    for (const auto& p : chiselShape->points) {
        basePolygon.push_back(p + chiselShape->offset);
        top = std::max(top, basePolygon.back().y);
    }
    // The outline's highest point may rise 0.001 above the workpiece's origin: with the workpiece
    // at y = 2 and top = 0.5 the ceiling is 1.501.
    if (chiselDrag && subject && !basePolygon.empty())
        chiselDrag->clampPositionY = subject->transform()->Position().y - top + 0.001f;
}

void TurningChisel::ChangePosition(const Vector3& position) {
    transform()->SetPosition(position);
    // Setting the position marks the transform as moved, as the engine's
    // change flag would, even when it lands where the mark was last cleared.
    moved.Set();
    // Moving both positions together is what keeps the jump from being swept as a cut.
    currentPosition = previousPosition = {position.x, position.y};
}

void TurningChisel::ContactWithWood() {
    if (chiselDrag) chiselDrag->OnChiselContactBegin();
}

void TurningChisel::ContactWithPattern() {
    if (chiselDrag) chiselDrag->OnChiselContactWithPattern();
}

void TurningChisel::BuildSweep(const std::vector<Vector2>& v, Vector2 b, Vector2 e, GridPath& polygon,
                               BoundingBox& bound) {
    polygon.clear();
    bound = BoundingBox::Empty();
    const size_t k = v.size();
    if (k == 0) return;
    // The outline's extreme vertices across the direction of motion: the
    // hull is its leading chain at the end and its trailing chain at the start.
    const Vector2 d = e - b;
    // The cross product with the motion is smallest at the rightmost vertex and largest at the
    // leftmost, seen along the motion. For a convex counter-clockwise outline, lo forward to hi is
    // the leading side. A unit square from (0,0) moved by (2,0) has lo = 0 and hi = 2 and yields
    // (0,0), (2,0), (3,0), (3,1), (1,1), (0,1).
    size_t lo = 0, hi = 0;
    float cLo = d.x * v[0].y - d.y * v[0].x, cHi = cLo;
    for (size_t i = 1; i < k; ++i) {
        const float c = d.x * v[i].y - d.y * v[i].x;
        if (c < cLo) cLo = c, lo = i;
        if (c > cHi) cHi = c, hi = i;
    }
    auto add = [&](Vector2 p, bool grow) {
        polygon.push_back(MathExtension::ToVector2i(p));
        if (grow) bound.Encapsulate(p);
    };
    add(b + v[lo], false);
    for (size_t i = lo; i != hi; i = (i + 1) % k) add(e + v[i], true);
    add(e + v[hi], false);
    // Without motion each product is 0, so lo equals hi: the polygon holds two equal points and
    // the box stays empty.
    if (lo == hi) return;
    for (size_t i = hi; i != lo; i = (i + 1) % k) add(b + v[i], true);
}

bool TurningChisel::IntersectsWith(const GridPath* other) {
    return other && GridClip::Intersects(clipPolygon, *other, intersection);
}

void TurningChisel::LateUpdate() {
    if (!subject || !moved.IsSet(*transform())) return;
    LatheServices& services = LatheServices::Get();
    const Vector3 now = transform()->Position();
    if (services.IsReplacingChisel()) {
        previousPosition = {now.x, now.y};  // the mark stays: sweep from here next time
        return;
    }
    moved.Clear(*transform());
    currentPosition = {now.x, now.y};
    BuildSweep(basePolygon, previousPosition, currentPosition, clipPolygon, bound);
    if (subject->OverlapChisel(bound)) {
        const PatternShape* pattern = PatternShape::Current;
        // The pattern is tested first because its drag limit must win over the one for plain wood.
        if (pattern && IntersectsWith(&pattern->DownPolygon())) {
            if (!contacting) StartContact();
            ContactWithPattern();
            if (!Utility::IS_TOUCHED_WITH_PATTERN) {
                // Set before the offer is shown, so further pattern contact brings up no second
                // offer while the flag stays set.
                Utility::IS_TOUCHED_WITH_PATTERN = true;
                ShowRepairOffer();
            }
            subject->Clip(*this);
        } else if (subject->ClipWhereOverlapping(clipPolygon)) {
            // The wood test and the cut in one: the cut happens exactly when
            // the swept area meets the wood.
            if (!contacting) StartContact();
            ContactWithWood();
        }
    } else if (contacting) {
        // Boxes that overlap without any wood being cut leave the contact as it was.
        EndContact();
    }
    // The next sweep starts where this one ended, so a fast drag leaves no gap between cuts.
    previousPosition = currentPosition;
}

void TurningChisel::StartContact() {
    contacting = true;
    StartContactEffects(particleSystem.Get());
}

void TurningChisel::EndContact() {
    contacting = false;
    StopContactEffects(particleSystem.Get());
    if (chiselDrag) chiselDrag->OnChiselContactEnd();
}

void TurningChisel::ShowRepairOffer() {
    LatheServices& services = LatheServices::Get();
    const std::string rank = Utility::RANK_TITLES[static_cast<size_t>(PrefManager::GetCurrentRankIndex())];
    AnalyticsManager::LogEvent(
        AnalyticsManager::EventName::RewardPrompt,
        {{"rank", rank}, {"reward_id", std::string("repair")}, {"screen_name", std::string("step_2")}});
    // A checked reference, because the button may be pressed after the workpiece is gone.
    engine::Ref<TurningController> repaired = subject;
    services.ShowRepairPatternAdsButton([repaired] {
        LatheServices& s = LatheServices::Get();
        s.DisableRepairPatternAdsButton();
        // The tool is looked up at the time of the press and sent to its spawn point before the
        // repair, so it does not stand in the restored pattern.
        if (engine::GameObject* chisel = engine::GameObject::FindWithTag(CHISEL_TAG))
            if (auto* tool = chisel->GetComponent<TurningChisel>())
                if (auto spawn = s.ChiselSpawnPosition()) tool->ChangePosition(*spawn);
        if (repaired) repaired->RepairPattern();
    });
    services.PunchRepairButton();
    services.StartDisableRepairPatternAdsRoutine();
}

}  // namespace spindle
