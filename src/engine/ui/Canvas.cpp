/*
 * Flattens trees of UI objects into ordered lists of graphics, and fits root canvases to the
 * screen. Enabled canvases sit in a shared registry, from which DrawOrder picks those that draw on
 * their own, lowest sorting order first. Collect gathers the fading and blocking set by groups
 * above such a canvas and hands them to Walk, which goes down the tree and brings rectangles and
 * layouts up to date before adding graphics. Parent lookups skip disabled canvases, so turning one
 * off can make a nested canvas a root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimationHooks.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}

Canvas* EnabledCanvasOn(const GameObject* go) {
    for (const auto& c : go->Components())
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

Canvas* ParentCanvas(const Canvas* c) {
    for (Transform* t = c->transform()->Parent(); t; t = t->Parent())
        if (Canvas* p = EnabledCanvasOn(t->gameObject())) return p;
    return nullptr;
}

// Passed by value down the tree, so a change made by a group or mask reaches its descendants but
// not its siblings.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// Rectangles that do not meet give a zero size, not a negative one: x from 0 to 100 against 150 to
// 200 gives x0 = 150, x1 = 100 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(const Transform* t, WalkState st, bool isStart, std::vector<UiDrawItem>& out) {
    const GameObject* go = t->gameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return;
    // Positions follow their parents' sizes before anything is drawn or hit.
    if (const auto* rt = dynamic_cast<const RectTransform*>(t)) rt->Sync();
    const auto& comps = go->Components();
    // Groups and masks first: they apply to this object's own graphics too.
    for (const auto& c : comps) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (!e || !e->Enabled()) continue;
        switch (e->UiKind()) {
            case UiElement::Kind::Canvas:
                // The canvas being collected is exempt through isStart; otherwise an overriding
                // canvas would skip itself and draw nothing.
                if (!isStart && static_cast<Canvas*>(e)->OverrideSorting()) return;  // draws on its own
                break;
            case UiElement::Kind::CanvasGroup: {
                auto* g = static_cast<CanvasGroup*>(e);
                // Drops what was inherited before this group's own values apply: 0.5 from above
                // and 0.8 here give 0.8, not 0.4. The clip is kept.
                if (g->IgnoreParentGroups()) st.alpha = 1, st.blocks = true;
                st.alpha *= g->Alpha();
                st.blocks = st.blocks && g->BlocksRaycasts();
                break;
            }
            case UiElement::Kind::RectMask:
                if (const RectTransform* rt = e->rectTransform()) {
                    const Rect r = rt->WorldRect();
                    st.clip = st.clipped ? Intersect(st.clip, r) : r;
                    st.clipped = true;
                }
                break;
            // Runs before the recursion below, so whatever it changes on the children is in place
            // when they are synced and drawn.
            case UiElement::Kind::Layout: static_cast<LayoutGroup*>(e)->Apply(); break;
            default: break;
        }
    }
    for (const auto& c : comps) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (!e || !e->Enabled() || e->UiKind() != UiElement::Kind::Graphic) continue;
        auto* g = static_cast<Graphic*>(e);
        out.push_back({g, st.alpha, st.blocks, st.clipped, st.clip});
    }
    for (const Transform* child : t->Children()) Walk(child, st, false, out);
}
}  // namespace

void Canvas::Awake() {
    if (RectTransform* rt = rectTransform()) rt->SetDriver(this);
    EventSystem::EnsureExists();
    UiRenderer::Install();
    UiAnimationHooks::Install();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    // A second entry would make DrawOrder list the canvas twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnDestroy() {
    OnDisable();
    if (RectTransform* rt = rectTransform()) rt->SetDriver(nullptr);
}

// A size counts only when both axes are positive. The fixed fallback keeps ScaleFactor from
// working with a zero screen before a platform is ready.
Vector2 Canvas::ScreenSize() {
    if (screenOverride_.x > 0 && screenOverride_.y > 0) return screenOverride_;
    if (Engine* e = Engine::Current()) {
        Platform& p = e->GetPlatform();
        if (p.Width() > 0 && p.Height() > 0) return {static_cast<float>(p.Width()), static_cast<float>(p.Height())};
    }
    return {1080, 1920};
}

bool Canvas::IsRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(c)) c = p;
    return c;
}

// Climbs until it meets a canvas that overrides sorting or has no enabled canvas above it.
Canvas* Canvas::DrawingCanvas() {
    Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* p = ParentCanvas(c);
        if (!p) break;
        c = p;
    }
    return c;
}

float Canvas::ScaleFactor() const {
    if (const Canvas* p = ParentCanvas(this)) return p->ScaleFactor();
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return 1.0f;
    const Vector2 screen = ScreenSize();
    // The floor of 1 avoids a division by zero when the reference resolution is unset.
    const float sw = screen.x / std::max(1.0f, referenceResolution_.x);
    const float sh = screen.y / std::max(1.0f, referenceResolution_.y);
    // On a 720 x 1600 screen with a 1080 x 1920 reference, sw is about 0.667 and sh about 0.833.
    // Expand takes 0.667, for a canvas of 1080 x 2400; Shrink takes 0.833, for 864 x 1920.
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(sw, sh);
        case ScreenMatchMode::Shrink: return std::max(sw, sh);
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blended in log space so a screen twice as wide and half as tall scales by 1 at 0.5.
            return std::exp2(Lerp(std::log2(sw), std::log2(sh), Clamp01(match_)));
    }
    return 1.0f;
}

Vector2 Canvas::CanvasSize() const {
    if (!IsRootCanvas()) {
        const RectTransform* rt = rectTransform();
        return rt ? rt->Size() : Vector2(0, 0);
    }
    return ScreenSize() / ScaleFactor();
}

void Canvas::DriveRoot() {
    RectTransform* rt = rectTransform();
    if (!rt || !IsRootCanvas()) return;
    const float s = ScaleFactor();
    const Vector2 screen = ScreenSize();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units and the scale turns it back into pixels: at s = 2/3, 1080 x 2400
    // units cover 720 x 1600 pixels, centred on (360, 800).
    rt->SetSizeDelta(screen / s);
    if (rt->LocalScale() != Vector3(s, s, 1)) rt->SetLocalScale(Vector3(s, s, 1));
    if (rt->LocalRotation() != Quaternion(1, 0, 0, 0)) rt->SetLocalRotation(Quaternion(1, 0, 0, 0));
    const Vector3 centre(screen * 0.5f, 0);
    // Under a plain parent object the world position has to be the screen centre, whatever the
    // parent's offset; without a parent the local position is the world position.
    if (rt->Parent()) {
        if (rt->Position() != centre) rt->SetPosition(centre);
    } else if (rt->LocalPosition() != centre) {
        rt->SetLocalPosition(centre);
    }
}

void Canvas::Collect(std::vector<UiDrawItem>& out) const {
    if (!gameObject()->ActiveInHierarchy()) return;
    WalkState st;
    // Groups above a nested canvas still fade and gate it.
    bool stop = false;
    // Starts at the parent because Walk applies the canvas's own groups, which would otherwise
    // count twice. A group that ignores its parents still adds its own alpha before the climb
    // ends. Masks are not looked at, so the clip starts out empty.
    for (Transform* t = transform()->Parent(); t && !stop; t = t->Parent())
        for (const auto& c : t->gameObject()->Components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled()) {
                st.alpha *= g->Alpha();
                st.blocks = st.blocks && g->BlocksRaycasts();
                stop = stop || g->IgnoreParentGroups();
            }
    Walk(transform(), st, true, out);
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    // A nested canvas without its own sorting is left out, since its parent's Walk already
    // includes its graphics.
    for (Canvas* c : Registry())
        if (c->gameObject()->ActiveInHierarchy() && !c->gameObject()->IsDestroyed() &&
            (c->overrideSorting_ || c->IsRootCanvas()))
            out.push_back(c);
    // Equal sorting orders fall back to the instance id, so toggling a canvas, which moves it to
    // the registry's end, does not change how ties are drawn.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->InstanceId() < b->InstanceId();
    });
    return out;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    for (; t; t = t->Parent())
        for (const auto& c : t->gameObject()->Components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled()) {
                // Tested before the ignore flag, so a group that is itself not interactable blocks
                // even when it ignores its parents. An interactable one with that flag ends the
                // search, and groups higher up have no say.
                if (!g->Interactable()) return false;
                if (g->IgnoreParentGroups()) return true;
            }
    return true;
}

}  // namespace engine
