#pragma once
// One card of the hilt shop. Tapping it focuses it: the shared preview shows
// its picture, stars, name, speed and description, and the card offers buy
// (coins), use, or the in-use mark. Buy and use act on the focused card only.
// Lifecycle: Awake reads the index and connects; Start focuses the skin in
// use; OnEnable places the tutorial pointers; OnDestroy unsubscribes.
#include <memory>
#include <string>

#include "data/HiltCatalog.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace spindle {

class HiltShopPanel;

class ItemHilt : public engine::Component {
public:
    // Scene data (the card values come from the hilt catalogue).
    ItemHiltType type = ItemHiltType::NONE;
    int coinPrice = 0;
    std::shared_ptr<engine::Sprite> chiselSprite, selectedSprite, normalSprite;
    int starCount = 0;
    std::string chiselName, chiselDescription;
    float chiselSpeed = 1.0f;
    engine::Ref<engine::Image> background, maskImg;
    engine::Ref<engine::Button> selectBtn, buyWithCoinBtn, useBtn;
    engine::Ref<engine::GameObject> usedImgObj, tutorial1, tutorial2;
    engine::Ref<HiltShopPanel> panel;  // the preview, coin display and not-enough-coins panel

    // The card's position among its siblings minus 1 (the plain hilt is -1).
    int hiltIndex = -1;
    // The focused card, shared by all cards (not saved).
    static inline int curSelectedHiltIndex = -1;
    static inline engine::Event<int> OnSelectedHiltChange;

    bool IsOwnedHilt() const;
    bool IsUsedHilt() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnClickSelectBtn();
    void OnClickBuyWithCoinBtn();
    void OnClickUseBtn();
    void BuyHiltByCoin();
    void ChangeSelectedHilt(int index);

private:
    void ShowPreview();
    engine::Event<int>::Token token_{};
};

}  // namespace spindle
