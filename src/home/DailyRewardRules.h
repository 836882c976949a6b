#pragma once
// The seven-day calendar's rules, apart from its panel: which day is due, when
// the gift is offered, and what taking it stores. Days are taken one per
// calendar day, in order; a missed day does not reset the calendar; after day 7
// (the stored day to take is then 8) it is never offered again.
#include <array>

#include "data/DateTime.h"

namespace spindle {

class DailyRewardRules {
public:
    static constexpr int DAYS = 7;
    // Coins of each day; days 3 and 7 give a toy instead.
    static constexpr std::array<int, DAYS> REWARD_COINS = {100, 150, 0, 200, 250, 300, 0};
    static constexpr int TOY_OF_DAY_3 = 8;
    static constexpr int TOY_OF_DAY_7 = 9;

    // The day to take next, 1 to 8 (a damaged stored value reads as the nearest).
    static int CurDay();
    static bool IsToyDay(int day) { return day == 3 || day == 7; }
    // The toy index of a toy day, -1 otherwise.
    static int ToyOfDay(int day);
    static int CoinsOfDay(int day);
    // Whether the home offers the calendar now: not on a first run, only when
    // entered from start-up, a day still due and at least one calendar day
    // since the last gift (none stored: yesterday).
    static bool ShouldOffer(bool isFirstRun, bool fromStartUp, const DateTime& today);

    struct Gift {
        int day = 0;
        int coins = 0;  // paid into the balance (0 on a toy day)
        int toy = -1;   // toy owned and chosen (-1 on a coin day)
    };
    // Takes the due day's gift, `multiplier` times its coins (the tripled
    // reward), storing the next day, today's date and the coins or the owned
    // and chosen toy in one commit. Nothing when no day is due.
    static Gift Receive(int multiplier, const DateTime& today);
};

}  // namespace spindle
