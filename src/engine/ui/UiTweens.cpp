/*
 * Builds tweens for single interface values. Each public function passes a getter and a setter for
 * one component property to Between, which wraps them in a Tween, ties it to the component and
 * registers it with Tweens. A null target yields a null TweenPtr and registers nothing, so callers
 * that chain on the result must check it.
 */
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A tween from the value read when it starts to `to`; the target's liveness ends it.
template <typename T, typename V, typename Get, typename Set>
TweenPtr Between(T* target, V to, float duration, Get get, Set set) {
    if (!target) return nullptr;
    // Shared storage, because one callback writes the start value and the other reads it on later
    // updates, after this function has returned.
    auto from = std::make_shared<V>();
    Ref<T> ref(target);
    auto t = std::make_shared<Tween>(
        duration,
        [ref, from, to, set](float e) {
            // Linear in e: from 100 to 300, e = 0.25 sets 150. An ease that goes past 1
            // overshoots, so e = 1.1 sets 320.
            if (T* x = ref.Get()) set(*x, *from + (to - *from) * e);
        },
        [ref, from, get] {
            if (T* x = ref.Get()) *from = get(*x);
        });
    t->SetTarget(target);
    return Tweens::Add(t);
}
}  // namespace

// Writes both axes at each step, so it competes with an AnchorPosX or AnchorPosY running on the
// same rectangle.
TweenPtr UiTweens::AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    return Between(
        rt, to, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

TweenPtr UiTweens::AnchorPosX(RectTransform* rt, float to, float duration) {
    return Between(
        rt, to, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) {
            // The other axis is read afresh at each step, so an X tween and a Y tween can run on
            // one rectangle together without undoing each other.
            r.SetAnchoredPosition({v, r.AnchoredPosition().y});
        });
}

TweenPtr UiTweens::AnchorPosY(RectTransform* rt, float to, float duration) {
    return Between(
        rt, to, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, v});
        });
}

TweenPtr UiTweens::SizeDelta(RectTransform* rt, Vector2 to, float duration) {
    return Between(
        rt, to, duration, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

TweenPtr UiTweens::Fade(Graphic* g, float to, float duration) {
    return Between(
        g, to, duration, [](Graphic& x) { return x.Alpha(); }, [](Graphic& x, float v) { x.SetAlpha(v); });
}

TweenPtr UiTweens::Fade(CanvasGroup* g, float to, float duration) {
    return Between(
        g, to, duration, [](CanvasGroup& x) { return x.Alpha(); }, [](CanvasGroup& x, float v) { x.SetAlpha(v); });
}

TweenPtr UiTweens::FillAmount(Image* img, float to, float duration) {
    return Between(
        img, to, duration, [](Image& x) { return x.FillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); });
}

}  // namespace engine
