#pragma once
// One bundle on the shop's bundles tab: its select button, and for the
// selected bundle the detail view (its pieces, the use button or the in-use
// mark). Using it switches the four decorations and the hilt skin at once;
// it stays the bundle in use until a decoration of no bundle is chosen.
// Lifecycle: Awake subscribes and connects; Start shows the first bundle;
// OnEnable refreshes; OnDestroy unsubscribes.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shop/ComboData.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace spindle {

class ItemCombo : public engine::Component {
public:
    // Scene data.
    std::string comboId;
    engine::Ref<engine::Button> selectBtn, useBtn;
    engine::Ref<engine::Image> selectBtnImg, comboImg, giftImg, effectImg;
    std::shared_ptr<engine::Sprite> normalSelectBtnSprite, selectedSelectBtnSprite, giftOpenSprite;
    engine::Ref<engine::GameObject> comboContainerObj, checkImg;

    // Looked up by id when the card is created.
    ComboData comboData;

    // Shared by all cards: the selected bundle and the one now in use.
    static inline engine::Event<const std::string&> onComboChanged;
    static inline engine::Event<const std::string&> onUsingComboChanged;

    bool IsComboUsing() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnClickSelectBtn();
    void OnClickUseBtn();
    void UseCombo();
    void UpdateUI();
    void ChangeSelectedCombo(const std::string& id);
    void ChangeUsingCombo(const std::string& id);
    static void ChangeDecoration(ItemShopType type, int index, bool hasFlowerEffect, bool hasTipEffect);

    // The three bundle cards on the bundles tab `content` (980 x 900).
    static void BuildTab(engine::Transform* content);

private:
    engine::Event<const std::string&>::Token selectedToken_{}, usingToken_{};
};

}  // namespace spindle
