#pragma once
// The kept pieces' places on the collection shelves, apart from the shelf
// scene: which places hold a piece, and selling one. A sale takes the piece
// away before it pays, so a piece whose folder cannot be removed is never
// paid for, and one that is gone is never paid for twice.
#include <optional>

namespace spindle {

class CollectionStore {
public:
    // The shelf holding `slot` (five places a shelf), and the first place of a shelf.
    static int ShelfOf(int slot);
    static int FirstSlotOf(int shelf);
    // The stored sell price of the piece in `slot` (never negative).
    static int PriceOf(int slot);
    // Sells the piece in `slot`: its folder is moved out of the shelves first,
    // then removed, and only then is the stored price added to the balance (one
    // commit). The coins paid, or nothing when there was no piece or it could
    // not be taken away.
    static std::optional<int> Sell(int slot);
};

}  // namespace spindle
