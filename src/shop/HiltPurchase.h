#pragma once
// The rules of the hilt skins apart from the hilt shop's cards: ownership, the
// skin in use, buying with coins (paid, owned and put to use in one commit,
// with no confirmation) and using an owned skin. Skin -1 is the plain hilt.
#include "engine/core/Event.h"
#include "shop/ShopPurchase.h"

namespace spindle {

struct HiltEntry;

class HiltPurchase {
public:
    // The skin in use ("key_cur_selected_hilt", -1 when none was stored).
    static int CurrentHilt();
    // Owned flag set, or a MONEY or NONE skin (owned from the start).
    static bool IsOwnedHilt(int hiltIndex);
    static bool IsUsedHilt(int hiltIndex) { return CurrentHilt() == hiltIndex; }

    // Buys a COIN skin: balance lowered by its price, owned and in use at once.
    static PurchaseResult BuyHiltByCoin(int hiltIndex);
    // Puts an owned skin to use; false (nothing changes) when it is not owned.
    static bool UseHilt(int hiltIndex);

    // Raised when the skin in use changes through these calls.
    static inline engine::Event<int> OnUsedHiltChange;

private:
    static const HiltEntry* Entry(int hiltIndex);
};

}  // namespace spindle
