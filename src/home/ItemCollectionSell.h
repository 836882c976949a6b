#pragma once
// The buttons of one place on the collection's sell layer: a tap on the piece
// (the show button) reveals or hides its sell button; selling takes the piece
// away, pays its stored price and flies the coins to the balance.
// Lifecycle: Awake (buttons), OnEnable (sell button hidden, show button only over a piece).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace spindle {

class CoinManger;

class ItemCollectionSell : public engine::Component {
public:
    static constexpr int ITEMS_COUNT_PER_SHELF = 5;
    static constexpr int FLYING_COINS = 8;

    int itemIndex = 0;
    engine::Ref<engine::Button> showBtn, sellBtn;
    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<CoinManger> coinManager;
    engine::Ref<engine::Text> coinTxt;  // the home's balance

    // Shows the buttons as the place is now (after loading or a sale).
    void Refresh();
    bool IsSellShown() const;

    void Awake() override;
    void OnEnable() override;

private:
    void OnShow();
    void OnSell();
};

}  // namespace spindle
