#pragma once
// The animator controllers of the panels: states "Show" and "Hide" on the base
// layer, each reached from any state by the trigger of the same name. "Show"
// is the default state, so a panel switched on starts from its hidden pose
// and never flashes at full size for a frame.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace spindle {

class PanelAnimations {
public:
    // Dialogs: the child "Card" pops in (scale with a small overshoot) while the
    // panel's CanvasGroup fades in; the card shrinks away as it fades out.
    static std::shared_ptr<const engine::AnimatorController> PopIn();
    // Curtains and overlays: a plain fade in and out.
    static std::shared_ptr<const engine::AnimatorController> Fade();
    // Show and Hide from two clips, wired as above.
    static std::shared_ptr<engine::AnimatorController> Make(const std::string& name,
                                                            std::shared_ptr<const engine::AnimationClip> show,
                                                            std::shared_ptr<const engine::AnimationClip> hide);
};

}  // namespace spindle
