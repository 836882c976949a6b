#pragma once
// The kept pieces' places on the collection shelves, apart from the shelf
// scene: which places hold a piece, and selling one. A sale takes the piece
// away before it pays, so a piece whose folder cannot be removed is never
// paid for, and one that is gone is never paid for twice. Sales are
// numbered: the folder taken aside carries its sale's number and the payment
// records the number it paid, so a death between the two is paid at the next
// start, once.
#include <functional>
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
    // then the stored price is added to the balance (one commit), then the
    // folder is removed. The coins paid, or nothing when there was no piece or it could
    // not be taken away.
    static std::optional<int> Sell(int slot);
    // At start, before anything reads the shelves: pays a sale cut short
    // between taking the piece aside and paying, and removes what sales left.
    static void RecoverAtStart();

    // The number of the last sale paid.
    static constexpr const char* KEY_LAST_PAID_SALE = "key_last_paid_sale";
    // Tests: hears each step of a sale ("aside", "paid") so a test can end the process there.
    static inline std::function<void(const char* step)> stepHook;
};

}  // namespace spindle
