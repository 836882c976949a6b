#include "home/DailyRewardRules.h"

#include <algorithm>
#include <climits>

#include "data/PrefManager.h"
#include "shop/ItemShopType.h"

namespace spindle {

int DailyRewardRules::CurDay() { return std::clamp(PrefManager::CurDayReceivedDailyReward(), 1, DAYS + 1); }

int DailyRewardRules::ToyOfDay(int day) {
    if (day == 3) return TOY_OF_DAY_3;
    if (day == 7) return TOY_OF_DAY_7;
    return -1;
}

int DailyRewardRules::CoinsOfDay(int day) {
    return day >= 1 && day <= DAYS && !IsToyDay(day) ? REWARD_COINS[static_cast<size_t>(day - 1)] : 0;
}

bool DailyRewardRules::ShouldOffer(bool isFirstRun, bool fromStartUp, const DateTime& today) {
    if (isFirstRun || !fromStartUp || CurDay() > DAYS) return false;
    const DateTime last = PrefManager::GetDate(PrefManager::KEY_RECEIVE_DAILY_REWARD_DATE, today.Date().AddDays(-1));
    return DateTime::CalendarDaysBetween(last, today) >= 1;
}

DailyRewardRules::Gift DailyRewardRules::Receive(int multiplier, const DateTime& today) {
    Gift gift;
    gift.day = CurDay();
    if (gift.day > DAYS) return {};
    PrefManager::Transaction tx;
    PrefManager::SetCurDayReceivedDailyReward(gift.day + 1);
    PrefManager::SetDate(PrefManager::KEY_RECEIVE_DAILY_REWARD_DATE, today);
    if (IsToyDay(gift.day)) {
        gift.toy = ToyOfDay(gift.day);
        PrefManager::SetBool(ShopKeys::IsBoughtItem(ItemShopType::TOY, gift.toy), true);
        PrefManager::SetInt(ShopKeys::CurSelectedItem(ItemShopType::TOY), gift.toy);
    } else {
        gift.coins = CoinsOfDay(gift.day) * std::clamp(multiplier, 1, 3);
        PrefManager::SetCoin(static_cast<int>(std::min<long long>(INT_MAX, 0LL + PrefManager::Coin() + gift.coins)));
    }
    tx.Commit();
    return gift;
}

}  // namespace spindle
