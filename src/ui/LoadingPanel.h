#pragma once
// The scene-change curtain. Speed scales its animator, so a caller can make
// the curtain close faster or slower than its clips.
#include "engine/anim/Animator.h"
#include "ui/ShowHidable.h"

namespace spindle {

class LoadingPanel : public ShowHidable {
public:
    // The animator's playback speed; 1 without an animator.
    float Speed() const { return anim ? anim->Speed() : 1.0f; }
    void SetSpeed(float speed) {
        if (anim) anim->SetSpeed(speed);
    }
};

// The branded curtain shown while a full-screen advert opens and while a
// rating is being sent.
class PanelLoadingTarn : public ShowHidable {};

}  // namespace spindle
