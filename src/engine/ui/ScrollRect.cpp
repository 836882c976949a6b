/*
 * Moves a content rectangle inside a viewport by dragging, gliding, springing back or setting a
 * normalised position. All edge handling compares two boxes in the viewport's local space, and
 * CalculateOffset turns them into a correction per axis. During a drag OnDrag places the content
 * while LateUpdate measures its speed; after release LateUpdate uses that speed to glide or
 * spring. LateUpdate ends by storing the position for the next speed measurement and by reporting
 * a changed normalised position.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The rubber band: the further past the edge, the less the content follows.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result stays below viewSize however large `over` gets. With over 100 and viewSize 200
    // the quotient is 0.275, so the result is (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game smoothing step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    // The fallback yields null when this object's own transform is not a RectTransform, so callers
    // check the result.
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = {0, 0};
}

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* c = content_.Get();
    return c ? c->AnchoredPosition() : Vector2(0, 0);
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    // A switched-off axis keeps its current coordinate, so drags and glides cannot move it.
    if (!horizontal_) p.x = c->AnchoredPosition().x;
    if (!vertical_) p.y = c->AnchoredPosition().y;
    if (p != c->AnchoredPosition()) c->SetAnchoredPosition(p);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    const Rect r = v ? v->GetRect() : Rect{};
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content_.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector3& w : corners) {
        // Corners go through the viewport's own conversion so that both boxes share one space and
        // can be compared directly.
        const Vector2 p = v->ScreenToLocal(Vector2(w));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    const Bounds view = ViewBounds();
    const Vector2 pivot = c->Pivot();
    for (int a = 0; a < 2; ++a) {
        const float extra = view.Size()[a] - b.Size()[a];
        if (extra > 0) {
            // With a view 100 high, content 60 high and pivot y 1, the extra 40 all goes below, so
            // the content rests against the top.
            b.min[a] -= extra * pivot[a];
            b.max[a] += extra * (1 - pivot[a]);
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movement_ == MovementType::Unrestricted || !content_) return offset;
    const Bounds view = ViewBounds(), content = ContentBounds();
    const bool axes[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // ContentBounds measures the content where it is now, so `delta` must be relative to the
        // current position. With a view of 0..100, content of 0..300 and delta 20, lo is 20 and
        // the offset is -20.
        const float lo = content.min[a] + delta[a], hi = content.max[a] + delta[a];
        if (lo > view.min[a] + 0.001f)
            offset[a] = view.min[a] - lo;
        else if (hi < view.max[a] - 0.001f)
            offset[a] = view.max[a] - hi;
    }
    return offset;
}

// Stops a running glide before the drag starts.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (!content_ || !v) return;
    // Both start points stay fixed for the whole drag. OnDrag works from them rather than from the
    // previous event, so rounding and edge corrections do not add up.
    pointerStart_ = v->ScreenToLocal(e.position);
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (!dragging_ || !content_ || !v) return;
    const Vector2 local = v->ScreenToLocal(e.position);
    if (std::isnan(local.x)) return;
    Vector2 pos = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(pos - ContentPosition());
    // First puts the content exactly at the edge, which is all that Clamped needs. Elastic then
    // gives back a damped part of the overshoot: for an offset of -100 in a 200 wide view, the
    // content ends about 43 past the edge.
    pos += offset;
    if (movement_ == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], view.Size()[a]);
    }
    SetContentPosition(pos);
}

// The velocity is kept, as LateUpdate needs it for the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (!content_) return;
    const float dt = Time::UnscaledDeltaTime();
    // Both the spring and the speed measurement divide by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    Vector2 pos = ContentPosition();
    if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        for (int a = 0; a < 2; ++a) {
            if (movement_ == MovementType::Elastic && offset[a] != 0) {
                // SmoothDamp reads and updates the speed, so an axis released in mid-flick past
                // the edge carries its motion into the spring.
                float speed = velocity_[a];
                pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity_, dt);
                velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia_) {
                // The power of dt makes the speed loss independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, in however many frames.
                velocity_[a] *= std::pow(deceleration_, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                pos[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // Applied after the glide step, since that step may itself have crossed the edge.
        if (movement_ == MovementType::Clamped) pos += CalculateOffset(pos - ContentPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia_) {
        const Vector2 now = ContentPosition();
        // Blends in the latest speed to smooth out uneven pointer events. The weight is about 0.17
        // at 60 frames per second and reaches 1 from 0.1 seconds up. Holding still before release
        // lets the speed fade.
        velocity_ = glm::mix(velocity_, (now - prevPosition_) / dt, std::min(1.0f, dt * 10));
    }
    prevPosition_ = ContentPosition();
    Notify(false);
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 out(0, 0);
    for (int a = 0; a < 2; ++a) {
        const float hidden = content.Size()[a] - view.Size()[a];
        // With a view of 0..100 and content of -50..250, 200 units are hidden and the result is 50
        // / 200 = 0.25. When nothing is hidden there is nothing to divide by, so the result is
        // just 0 or 1.
        out[a] =
            hidden <= 0.001f ? (view.min[a] > content.min[a] ? 1.0f : 0.0f) : (view.min[a] - content.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(int axis, float v) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: v 0.25 with 200 hidden units puts the content's low edge
    // 50 below the view's. v is not clamped, and the axis switches do not apply here.
    const float wantMin = view.min[axis] - v * hidden;
    Vector2 pos = c->AnchoredPosition();
    pos[axis] += wantMin - content.min[axis];
    c->SetAnchoredPosition(pos);
    velocity_[axis] = 0;
    // Keeps this jump from being measured as drag speed in the next LateUpdate.
    prevPosition_ = pos;
    Notify(true);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    // Each axis notifies by itself, so listeners may get one event with only x moved before the
    // final one.
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

void ScrollRect::Notify(bool explicitMove) {
    const Vector2 n = NormalizedPosition();
    // The first look only remembers where the content starts.
    const bool first = std::isnan(lastNotified_.x);
    if (n == lastNotified_ || (first && !explicitMove)) {
        lastNotified_ = n;
        return;
    }
    // Stored before the call, so a listener that moves the content again is compared with the
    // value it has just received.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}

}  // namespace engine
