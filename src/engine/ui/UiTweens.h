#pragma once
// Tweens of interface values, on top of engine::Tweens (same eases, ids,
// sequences and kill path; the target is the component, so Tweens::Kill(rt)
// stops them and a destroyed target ends them quietly).
#include "engine/core/Tween.h"
#include "engine/math/Math.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static TweenPtr AnchorPos(RectTransform* rt, Vector2 to, float duration);
    static TweenPtr AnchorPosX(RectTransform* rt, float to, float duration);
    static TweenPtr AnchorPosY(RectTransform* rt, float to, float duration);
    static TweenPtr SizeDelta(RectTransform* rt, Vector2 to, float duration);
    // The colour's alpha of a graphic, or a group's alpha.
    static TweenPtr Fade(Graphic* g, float to, float duration);
    static TweenPtr Fade(CanvasGroup* g, float to, float duration);
    static TweenPtr FillAmount(Image* img, float to, float duration);
};

}  // namespace engine
