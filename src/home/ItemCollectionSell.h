#pragma once
// The buttons of one place on the collection's sell layer: a tap on the piece
// (the show button) reveals or hides its sell button; selling takes the piece
// away, pays its stored price and flies the coins to the balance. Beside it,
// export writes the piece as .glb and .stl into the exports folder and says
// where (or why not) in a toast.
// Lifecycle: Awake (buttons), OnEnable (sell button hidden, show button only over a piece).
#include <optional>
#include <string>

#include "data/PieceExport.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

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
    engine::Ref<engine::Button> showBtn, sellBtn, exportBtn;
    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<CoinManger> coinManager;
    engine::Ref<engine::Text> coinTxt;  // the home's balance

    // The last export of this place (none yet: empty), once its files are written or failed.
    std::optional<PieceExport::Result> lastExport;

    // Shows the buttons as the place is now (after loading or a sale).
    void Refresh();
    bool IsSellShown() const;

    void Awake() override;
    void OnEnable() override;

private:
    void OnShow();
    void OnSell();
    void OnExport();
    engine::Routine Export();
    void SetActionsShown(bool shown);
    bool exporting_ = false;
};

}  // namespace spindle
