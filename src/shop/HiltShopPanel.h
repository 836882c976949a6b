#pragma once
// The hilt shop: a horizontal row of hilt skin cards under a large preview of
// the focused one. Its first opening in a home scene centres the skin in use.
// Lifecycle: OnEnable logs the screen; Start centres the skin in use.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class ItemHilt;
class NotEnoughCoinPanel;

class HiltShopPanel : public ShowHidable {
public:
    // Scene data.
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentRectTransform;
    float scrollWidth = 0;
    // The preview the focused card fills.
    engine::Ref<engine::Image> previewImg;
    engine::Ref<engine::GameObject> starContainerObj;
    engine::Ref<engine::Text> chiselNameTxt, chiselSpeedTxt, chiselDescriptionTxt, coinTxt;
    engine::Ref<NotEnoughCoinPanel> notEnoughCoinPanel;
    std::vector<engine::Ref<ItemHilt>> cards;
    // The home screen's operations: open the customer offers, the mission tutorial.
    std::function<void()> showOffer, showMissionTutorial;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnClickCloseBtn();
    // The content x that centres `card` in the view (y unchanged).
    float GetSnapToPosition(engine::RectTransform* card) const;

    static HiltShopPanel* Build(engine::Transform* parent);

private:
    engine::Routine CentreInUse();
};

}  // namespace spindle
