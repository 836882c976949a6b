#pragma once
// The home tutorials' overlay: a dimming background and a pointing hand.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace spindle {

class TutorialPanel : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> bgImgObj;
    engine::Ref<engine::GameObject> handImgObj;

    void EnableTutorial(bool enable) {
        if (bgImgObj) bgImgObj->SetActive(enable);
        if (handImgObj) handImgObj->SetActive(enable);
    }
};

}  // namespace spindle
