#include "data/PrefManager.h"

#include <cstdint>

#include "data/NumberText.h"
#include "data/Utility.h"
#include "engine/storage/PreferenceStore.h"

namespace spindle {

namespace {
engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }
}  // namespace

// This text becomes part of stored keys, so a change in number formatting would lose track of
// saved values. The int 300 and the float 300 give the same suffix.
KeySuffix::KeySuffix(int value) : text(NumberText::FormatInt(value)) {}
KeySuffix::KeySuffix(float value) : text(NumberText::FormatFloat(value)) {}

std::string PrefManager::Key(std::string_view base, const KeySuffix& a) {
    std::string key(base);
    key += '_';
    key += a.text;
    return key;
}

// Applies the single-suffix form twice: base "k" with 300 and 0.5 gives "k_300_0.5".
std::string PrefManager::Key(std::string_view base, const KeySuffix& a, const KeySuffix& b) {
    return Key(Key(base, a), b);
}

std::string PrefManager::KeyNoSeparator(std::string_view base, int index) {
    return std::string(base) + NumberText::FormatInt(index);
}

bool PrefManager::GetBool(const std::string& key, bool defaultValue) {
    // The default goes in as 1 or 0 so an absent key passes the same comparison; a stored 2 reads
    // as false.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void PrefManager::SetBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }
int PrefManager::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PrefManager::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float PrefManager::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PrefManager::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PrefManager::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PrefManager::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PrefManager::HasKey(const std::string& key) { return Store().HasKey(key); }

DateTime PrefManager::GetDate(const std::string& key, const DateTime& defaultValue) {
    return FindDate(key).value_or(defaultValue);
}

std::optional<DateTime> PrefManager::FindDate(const std::string& key) {
    if (!Store().HasKey(key)) return std::nullopt;
    // A value that is not a day in the stored form counts as never written
    // rather than stopping the caller.
    return DateTime::Parse(Store().GetString(key));
}

void PrefManager::SetDate(const std::string& key, const DateTime& value) {
    Store().SetString(key, Utility::ToFormattedString(value.Date()));
}

int PrefManager::AddCoins(int balance, int64_t delta) {
    // Both are far inside int64: a balance is an int, a delta a reward times three.
    return ClampInt(static_cast<int64_t>(balance) + delta, 0, MAX_COIN);
}

int PrefManager::CurKeptObjIndex() {
    return ClampInt(GetInt(KEY_CUR_KEPT_OBJ_INDEX, 0), 0, Utility::ITEM_COLLECTION_COUNT - 1);
}

void PrefManager::SetCoin(int value) {
    value = ClampInt(value, 0, MAX_COIN);
    // The balance and what the spend counts (the total, the listeners' day
    // counters) are stored together; inside a caller's transaction this joins it.
    Transaction tx;
    const int current = Coin();
    // Spending is counted here, once per spend, and reported before the new
    // balance is stored, so a listener still sees the old balance.
    if (value < current) {
        const long long spentWide = static_cast<long long>(current) - value;
        const int spent = spentWide > INT32_MAX ? INT32_MAX : static_cast<int>(spentWide);
        const long long total = static_cast<long long>(TotalCoinSpent()) + spent;
        SetTotalCoinSpent(total > INT32_MAX ? INT32_MAX : static_cast<int>(total));
        CoinSpent.Invoke(spent);
    }
    Store().SetInt(KEY_CUR_COIN, value);
    tx.Commit();
}

std::string PrefManager::Username() { return GetString(KEY_USERNAME, Utility::DEFAULT_USERNAME); }

int PrefManager::GetCurrentRankIndex() {
    const int completed = CurrentLevel() - 1;
    const int last = static_cast<int>(Utility::RANK_TITLES.size()) - 1;
    // Searches from the last threshold down, so the first one reached is the one with the highest
    // index. The size is cast to a signed int so that i can fall below 0 and end the loop. The
    // result is capped at the last title, and 0 is returned when no threshold is reached.
    for (int i = static_cast<int>(Utility::RANK_THRESHOLD.size()) - 1; i >= 0; --i)
        if (completed >= Utility::RANK_THRESHOLD[static_cast<size_t>(i)]) return i < last ? i : last;
    return 0;
}

}  // namespace spindle
