#pragma once
// The tips jar's rules, apart from its panel and the workbench jar: tips of
// well-judged pieces fill it up to MAX_COIN_TIP; a full jar is opened by a
// rewarded advert and pays exactly MAX_COIN_TIP.
namespace spindle {

class TipJarRules {
public:
    // Coins in the jar, 0 to MAX_COIN_TIP whatever is stored.
    static int CoinTip();
    static bool IsFull();
    // Fill of the jar, 0 to 1.
    static float Fill();
    // Drops `coins` into the jar, limited to 0..MAX_COIN_TIP; the new content.
    static int AddTip(int coins);
    // A full jar's payout: MAX_COIN_TIP onto the balance and the jar emptied,
    // in one commit. The new balance, or -1 (nothing changed) when not full.
    static int Payout();
};

}  // namespace spindle
