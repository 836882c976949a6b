/*
 * Builds the Show and Hide clips in code and wires them into animator controllers through Make.
 * PopIn and Fade each build their controller on first use and then return the same one, const
 * because all the panels using it share it. An empty path in a curve means the panel's root, and
 * "Card" names the child that scales.
 */
#include "ui/PanelAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/ui/UiAnimationHooks.h"

namespace spindle {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::CurveInterp;
using engine::Keyframe;

std::shared_ptr<engine::AnimatorController> PanelAnimations::Make(const std::string& name,
                                                                  std::shared_ptr<const AnimationClip> show,
                                                                  std::shared_ptr<const AnimationClip> hide) {
    // Panels fade through the CanvasGroup on their root.
    engine::UiAnimationHooks::Install();
    auto c = std::make_shared<engine::AnimatorController>(name);
    c->AddState("Show", std::move(show));
    c->AddState("Hide", std::move(hide));
    c->SetDefaultState("Show");
    // Show may restart itself: the trigger set right after activation is used
    // up at once instead of lingering until the panel next leaves "Show".
    c->AddTransition("Any", "Show", "Show", -1, true);
    c->AddTransition("Any", "Hide", "Hide");
    return c;
}

std::shared_ptr<const engine::AnimatorController> PanelAnimations::PopIn() {
    static const auto controller = [] {
        auto show = std::make_shared<AnimationClip>("Show");
        // The card grows from 0.7 to 1.05 at 0.2 s and settles at 1.0 at 0.32 s. The alpha below
        // is full by 0.15 s, so the overshoot is seen at full opacity.
        show->AddCurve("Card", "scale", AnimationCurve({{0, 0.7f}, {0.2f, 1.05f}, {0.32f, 1.0f}}, CurveInterp::Smooth));
        show->AddCurve("", "alpha", AnimationCurve::Linear(0, 0, 0.15f, 1));
        show->SetLength(0.32f);
        auto hide = std::make_shared<AnimationClip>("Hide");
        // The card swells to 1.04 at 0.06 s and then shrinks to 0.75 at 0.2 s, the moment the
        // alpha reaches 0, so it is never seen resting at the small size.
        hide->AddCurve("Card", "scale",
                       AnimationCurve({{0, 1.0f}, {0.06f, 1.04f}, {0.2f, 0.75f}}, CurveInterp::Smooth));
        hide->AddCurve("", "alpha", AnimationCurve::Linear(0.05f, 1, 0.2f, 0));
        hide->SetLength(0.2f);
        return Make("PopIn", show, hide);
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> PanelAnimations::Fade() {
    static const auto controller = [] {
        auto show = std::make_shared<AnimationClip>("Show");
        show->AddCurve("", "alpha", AnimationCurve::Linear(0, 0, 0.25f, 1));
        auto hide = std::make_shared<AnimationClip>("Hide");
        // Unlike PopIn, this moves only the alpha, so it needs no "Card" child.
        hide->AddCurve("", "alpha", AnimationCurve::Linear(0, 1, 0.25f, 0));
        return Make("Fade", show, hide);
    }();
    return controller;
}

}  // namespace spindle
