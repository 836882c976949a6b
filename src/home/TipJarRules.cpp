#include "home/TipJarRules.h"

#include <algorithm>
#include <climits>

#include "data/PrefManager.h"
#include "data/Utility.h"

namespace spindle {

int TipJarRules::CoinTip() { return std::clamp(PrefManager::CoinTip(), 0, Utility::MAX_COIN_TIP); }
bool TipJarRules::IsFull() { return CoinTip() >= Utility::MAX_COIN_TIP; }
float TipJarRules::Fill() { return static_cast<float>(CoinTip()) / static_cast<float>(Utility::MAX_COIN_TIP); }

int TipJarRules::AddTip(int coins) {
    const long long sum = std::clamp(0LL + CoinTip() + coins, 0LL, 0LL + Utility::MAX_COIN_TIP);
    PrefManager::SetCoinTip(static_cast<int>(sum));
    return static_cast<int>(sum);
}

int TipJarRules::Payout() {
    if (!IsFull()) return -1;
    const int balance =
        static_cast<int>(std::min<long long>(INT_MAX, 0LL + PrefManager::Coin() + Utility::MAX_COIN_TIP));
    PrefManager::Transaction tx;
    PrefManager::SetCoin(balance);
    PrefManager::SetCoinTip(0);
    tx.Commit();
    return balance;
}

}  // namespace spindle
