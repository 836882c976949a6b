#pragma once
// A native advert layout kept for a later design: when created it switches
// its panel off and does nothing else.
// Lifecycle: Awake.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace spindle {

class NativeAdCustom : public engine::Component {
public:
    // Scene data; nothing fills the display elements.
    engine::Ref<engine::GameObject> nativePanelObj;
    engine::Ref<engine::Image> iconImg, adChoicesImg;
    engine::Ref<engine::Text> headlineTxt, callToActionTxt;

    void Awake() override {
        if (nativePanelObj) nativePanelObj->SetActive(false);
    }
};

}  // namespace spindle
