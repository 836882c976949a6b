#pragma once
// The player's saved progress: every preference key, typed accessors and the
// named properties over the engine's PreferenceStore. Booleans are stored as
// 1 / 0 and read true only for 1; calendar days as "yyyy-MM-dd HH:mm:ss" text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/DateTime.h"
#include "engine/core/Event.h"
#include "engine/storage/PreferenceStore.h"

namespace spindle {

// One suffix of a derived key: an integer in decimal (minus sign kept), a float
// in its general form (300 -> "300"), or a name such as a decoration type.
struct KeySuffix {
    KeySuffix(int value);
    KeySuffix(float value);
    KeySuffix(const char* text) : text(text) {}
    KeySuffix(std::string_view text) : text(text) {}
    KeySuffix(const std::string& text) : text(text) {}
    std::string text;
};

class PrefManager {
public:
    // Several saves committed at once or not at all, on the game's store:
    //   PrefManager::Transaction tx;
    //   PrefManager::SetCoin(PrefManager::Coin() - price);
    //   PrefManager::SetBool(PrefManager::Key(PrefManager::KEY_IS_BOUGHT_ITEM, type, index), true);
    //   tx.Commit();  // false: not on disk yet, kept in memory and retried
    // Ending without Commit drops the writes. Reads see them at once.
    class Transaction : public engine::PreferenceStore::Transaction {
    public:
        Transaction() : engine::PreferenceStore::Transaction(engine::PreferenceStore::Default()) {}
    };

    // Plain keys.
    static constexpr const char* KEY_IS_FIRST_TIME = "1.1.0_key_is_first_time";
    static constexpr const char* KEY_IS_ENABLE_SOUND = "key_is_enable_sound";
    static constexpr const char* KEY_IS_ENABLE_MUSIC = "key_is_enable_music";
    static constexpr const char* KEY_IS_ENABLE_VIBRATE = "key_is_enable_vibrate";
    static constexpr const char* KEY_VIBRATION = "Vibration";
    static constexpr const char* KEY_SHOW_PRIVACY = "show_privacy";
    static constexpr const char* KEY_USERNAME = "key_username";
    static constexpr const char* KEY_CUR_LEVEL = "key_cur_level";
    static constexpr const char* KEY_CUR_COIN = "key_cur_coin";
    static constexpr const char* KEY_CUR_COIN_TIP = "key_cur_coin_tip";
    static constexpr const char* KEY_TOTAL_COIN_SPENT = "key_total_coin_spent";
    static constexpr const char* KEY_BOUGHT_PRODUCTS_IN_SHOP_COUNT = "key_bought_producs_in_shop_count";
    static constexpr const char* KEY_USING_COMBO_ID = "key_using_combo_id";
    static constexpr const char* KEY_CUR_SELECTED_HILT = "key_cur_selected_hilt";
    static constexpr const char* KEY_KEPT_ITEMS_COUNT = "key_kept_items_count";
    static constexpr const char* KEY_CUR_KEPT_OBJ_INDEX = "key_cur_kept_obj_index";
    static constexpr const char* KEY_CUR_DAY_RECEIVED_DAILY_REWARD = "1.1.2_key_cur_day_recevied_daily_reward";
    static constexpr const char* KEY_RECEIVE_DAILY_REWARD_DATE = "key_receive_daily_reward_date";
    static constexpr const char* KEY_IS_DONE_SHOP_TUTORIAL = "key_is_done_shop_tutorial";
    static constexpr const char* KEY_IS_DONE_HILT_TUTORIAL = "key_is_done_hilt_tutorial";
    static constexpr const char* KEY_IS_DONE_MISSION_TUTORIAL = "key_is_done_mission_tutorial";
    static constexpr const char* KEY_IS_DONE_COLLECTION_TUTORIAL = "key_is_done_collection_tutorial";
    static constexpr const char* KEY_FIRST_LOGIN_DATE = "key_first_login_date";
    static constexpr const char* KEY_LOGIN_CONTINUOUS_DAYS_COUNT = "key_login_continuous_days_count";
    static constexpr const char* KEY_RECEIVED_REWARD_MISSION_LOGIN_IN_DAY_DATE =
        "key_received_reward_mission_login_in_day_date";
    static constexpr const char* KEY_RECEIVED_REWARD_MISSION_COMPLETE_ALL_TASK_IN_DAY_DATE =
        "key_received_reward_mission_complete_all_task_in_day_date";

    // Bases of derived keys, "{base}_{suffix}" (see Key).
    static constexpr const char* KEY_CUR_SELECTED_ITEM = "key_cur_selected_item";                // type
    static constexpr const char* KEY_IS_BOUGHT_ITEM = "key_is_bought_item";                      // type, index
    static constexpr const char* KEY_IS_BOUGHT_COMBO = "key_is_bought_combo";                    // bundle id
    static constexpr const char* KEY_IS_OWNED_HILT = "key_is_owned_hilt";                        // index (-1: plain)
    static constexpr const char* KEY_ITEM_COLLECTION_PRICE = "key_item_collection_price";        // slot
    static constexpr const char* KEY_ITEM_COLLECTION_ID = "key_item_collection_id";              // slot
    static constexpr const char* KEY_IS_RECEIVED_RANK_REWARD = "key_is_received_rank_reward";    // rank index
    static constexpr const char* KEY_LOGIN_TIMES_COUNT_IN_DAY = "key_login_times_count_in_day";  // day number
    static constexpr const char* KEY_RECEIVED_REWARD_MISSION_ONLINE_IN_DAY_DATE =
        "key_received_reward_mission_online_in_day_date";  // goal seconds
    static constexpr const char* KEY_IS_RECEIVED_REWARD_MISSION_ONLINE =
        "key_is_received_reward_mission_online";  // goal seconds
    static constexpr const char* KEY_IS_COMPLETE_MISSION_ONLINE_IN_DAY =
        "key_is_complete_mission_online_in_day";  // goal seconds
    static constexpr const char* KEY_IS_COMPLETE_MISSION_ONLINE_ACHIEVEMENT =
        "key_is_complete_mission_online_achievement";  // goal seconds
    static constexpr const char* KEY_RECEIVED_REWARD_MISSION_COMPLETE_PRODUCTS_IN_DAY_DATE =
        "key_received_reward_mission_complete_products_in_day_date";  // goal
    static constexpr const char* KEY_IS_RECEIVED_REWARD_MISSION_COMPLETE_PRODUCTS =
        "key_is_received_reward_mission_complete_products";  // goal, accuracy goal
    static constexpr const char* KEY_COMPLETE_PRODUCTS_COUNT_IN_DAY = "key_complete_products_count_in_day";  // goal
    static constexpr const char* KEY_COMPLETE_PRODUCTS_WITH_COMPLETE_LEVEL_COUNT =
        "key_complete_products_with_complete_level_count";  // goal, accuracy goal
    static constexpr const char* KEY_RECEIVED_REWARD_MISSION_SPEND_COIN_IN_DAY_DATE =
        "key_received_reward_mission_spend_coin_in_day_date";  // goal
    static constexpr const char* KEY_IS_RECEIVED_REWARD_MISSION_SPEND_COIN =
        "key_is_received_reward_mission_spend_coin";                                           // goal
    static constexpr const char* KEY_TOTAL_COIN_SPENT_IN_DAY = "key_total_coin_spent_in_day";  // goal
    static constexpr const char* KEY_IS_RECEIVED_REWARD_MISSION_LOGIN_CONTINUOUS =
        "key_is_received_reward_mission_login_continuous";  // days
    static constexpr const char* KEY_IS_COMPLETE_MISSION_LOGIN_CONTINUOUS =
        "key_is_complete_mission_login_continuous";  // days
    static constexpr const char* KEY_IS_RECEIVED_REWARD_MISSION_BUY_PRODUCTS_IN_SHOP =
        "key_is_received_reward_mission_buy_products_in_shop";  // count

    // Bases that end in "_" and take the index directly (see KeyNoSeparator).
    static constexpr const char* KEY_IS_OWNED_CHISEL = "key_is_owned_chisel_";
    static constexpr const char* KEY_IS_OWNED_COLOR = "key_is_owned_color_";
    static constexpr const char* KEY_IS_OWNED_MARKER = "key_is_owned_marker_";

    // "{base}_{a}" and "{base}_{a}_{b}".
    static std::string Key(std::string_view base, const KeySuffix& a);
    static std::string Key(std::string_view base, const KeySuffix& a, const KeySuffix& b);
    // "{base}{index}", for the bases that already end in "_".
    static std::string KeyNoSeparator(std::string_view base, int index);

    // Typed access; a boolean is true only when the stored integer is 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // A calendar day; an absent or unreadable value gives `defaultValue`.
    static DateTime GetDate(const std::string& key, const DateTime& defaultValue);
    // A calendar day, or nullopt when absent or unreadable (a damaged value
    // counts as never written).
    static std::optional<DateTime> FindDate(const std::string& key);
    // Stores the day of `value` (its midnight).
    static void SetDate(const std::string& key, const DateTime& value);

    // Properties (defaults as stored when absent).
    static bool IsDoneShopTutorial() { return GetBool(KEY_IS_DONE_SHOP_TUTORIAL, false); }
    static void SetIsDoneShopTutorial(bool v) { SetBool(KEY_IS_DONE_SHOP_TUTORIAL, v); }
    static bool IsDoneHiltTutorial() { return GetBool(KEY_IS_DONE_HILT_TUTORIAL, false); }
    static void SetIsDoneHiltTutorial(bool v) { SetBool(KEY_IS_DONE_HILT_TUTORIAL, v); }
    static bool IsDoneMissionTutorial() { return GetBool(KEY_IS_DONE_MISSION_TUTORIAL, false); }
    static void SetIsDoneMissionTutorial(bool v) { SetBool(KEY_IS_DONE_MISSION_TUTORIAL, v); }
    static bool IsDoneCollectionTutorial() { return GetBool(KEY_IS_DONE_COLLECTION_TUTORIAL, false); }
    static void SetIsDoneCollectionTutorial(bool v) { SetBool(KEY_IS_DONE_COLLECTION_TUTORIAL, v); }

    // Next day (1..7) of the reward calendar; 8 once all seven are taken.
    static int CurDayReceivedDailyReward() { return GetInt(KEY_CUR_DAY_RECEIVED_DAILY_REWARD, 1); }
    static void SetCurDayReceivedDailyReward(int v) { SetInt(KEY_CUR_DAY_RECEIVED_DAILY_REWARD, v); }
    // One more than the number of completed products.
    static int CurrentLevel() { return ClampInt(GetInt(KEY_CUR_LEVEL, 1), 1, MAX_LEVEL); }
    static void SetCurrentLevel(int v) { SetInt(KEY_CUR_LEVEL, ClampInt(v, 1, MAX_LEVEL)); }
    static int TotalCoinSpent() { return GetInt(KEY_TOTAL_COIN_SPENT, 0); }
    static void SetTotalCoinSpent(int v) { SetInt(KEY_TOTAL_COIN_SPENT, v); }
    // The coin balance. Lowering it adds the difference to TotalCoinSpent and
    // raises CoinSpent with it, before the new balance is stored.
    static int Coin() { return ClampInt(GetInt(KEY_CUR_COIN, 0), 0, MAX_COIN); }
    static void SetCoin(int value);
    static int LoginContinuousDaysCount() { return GetInt(KEY_LOGIN_CONTINUOUS_DAYS_COUNT, 0); }
    static void SetLoginContinuousDaysCount(int v) { SetInt(KEY_LOGIN_CONTINUOUS_DAYS_COUNT, v); }
    static int CoinTip() { return GetInt(KEY_CUR_COIN_TIP, 0); }
    static void SetCoinTip(int v) { SetInt(KEY_CUR_COIN_TIP, v); }
    static int CurKeptObjIndex();
    static void SetCurKeptObjIndex(int v) { SetInt(KEY_CUR_KEPT_OBJ_INDEX, v); }
    static int KeptItemsCount() { return ClampInt(GetInt(KEY_KEPT_ITEMS_COUNT, 0), 0, MAX_LEVEL); }
    static void SetKeptItemsCount(int v) { SetInt(KEY_KEPT_ITEMS_COUNT, v); }
    static int ProductsBoughtInShopCount() { return GetInt(KEY_BOUGHT_PRODUCTS_IN_SHOP_COUNT, 0); }
    static void SetProductsBoughtInShopCount(int v) { SetInt(KEY_BOUGHT_PRODUCTS_IN_SHOP_COUNT, v); }
    static std::string Username();
    static void SetUsername(const std::string& v) { SetString(KEY_USERNAME, v); }

    // Sell price and pattern id of the kept piece in a collection slot.
    static int GetItemCollectionPrice(int slot) { return GetInt(Key(KEY_ITEM_COLLECTION_PRICE, slot), 0); }
    static void SetItemCollectionPrice(int slot, int price) { SetInt(Key(KEY_ITEM_COLLECTION_PRICE, slot), price); }
    static int GetItemCollectionId(int slot) { return GetInt(Key(KEY_ITEM_COLLECTION_ID, slot), 0); }
    static void SetItemCollectionId(int slot, int id) { SetInt(Key(KEY_ITEM_COLLECTION_ID, slot), id); }

    // Stored values are held to what they can mean, whatever the file says:
    // a level 1..MAX_LEVEL, a balance 0..MAX_COIN.
    static constexpr int MAX_LEVEL = 1'000'000;
    static constexpr int MAX_COIN = 999'999'999;
    static int ClampInt(int64_t v, int64_t lo, int64_t hi) { return static_cast<int>(v < lo ? lo : v > hi ? hi : v); }
    // `balance + delta` held to 0..MAX_COIN, without overflow.
    static int AddCoins(int balance, int64_t delta);

    // Rank 0..9 from the completed products (CurrentLevel - 1).
    static int GetCurrentRankIndex();

    // Raised by SetCoin, before the new balance is stored, with how many coins
    // were spent. The mission manager listens and reports to its daily
    // spend-coin missions; nothing is raised when the balance rises or stays.
    static inline engine::Event<int> CoinSpent;
};

}  // namespace spindle
