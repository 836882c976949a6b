#pragma once
// Game-wide constants, the rank table, the flags and stage timers that carry
// what happened from one scene to the next (one run only, never saved), and a
// few small helpers used across the game.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DateTime.h"
#include "engine/math/Math.h"

namespace spindle {

class Utility {
public:
    // Ranks, indexed 0..9. A rank's message names the reward for leaving it;
    // callers fill "{0}" with a product count.
    static constexpr std::array<int, 10> RANK_THRESHOLD = {0, 10, 20, 30, 40, 50, 80, 120, 170, 300};
    static constexpr std::array<const char*, 10> RANK_TITLES = {
        "Newbies",    "Apprentice",    "Intermediate", "Master",      "Grandmaster",
        "Handicraft", "Wood-magician", "Virtuoso",     "Golden Hand", "Legendary"};
    static constexpr std::array<const char*, 10> RANK_MESSAGES = {
        "Complete the first {0} products and get a special flower pot",
        "Get a limited Velkor statue when you complete {0} products",
        "Get a cute Tumbo flower pot when you complete {0} products",
        "The limited edition curtain for the masters only ({0} products completed)",
        "Complete {0} new items that can be owned by Draskel",
        "Add a limited cowboy to your collection when you complete {0} products",
        "Become a Wood Witch by completing {0} products and receiving Orrivane",
        "Become \"The God of Dragons\" when {0} products have been completed",
        "Finish {0} products then you are the one with golden hands and you become our legend",
        "Reach the final destination and unlock a gift that every player craves"};
    static constexpr int FINAL_RANK_THRESHOLD = 800;

    // Accuracy in whole percent: above this passes, at or below it fails.
    static constexpr float ThresholdAccuracyInPercent = 30.0f;
    // At or above this the customer also leaves a tip.
    static constexpr float ThresholdAccuracyInPercentToReceiveTip = 80.0f;
    static constexpr std::array<int, 10> CAPACITY_COLLECTION_SHELVES = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    static constexpr int ITEM_COLLECTION_COUNT = 50;
    static constexpr int MAX_COIN_TIP = 1000;
    static constexpr int MAX_CHISEL_INDEX = 9;
    static constexpr const char* DATE_FORMAT = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* DEFAULT_USERNAME = "You";
    // The decoration bundles' ids, stored as the bundle in use.
    static constexpr const char* COMBO_1_ID = "combo_workshop_classic";
    static constexpr const char* COMBO_2_ID = "combo_workshop_orient";
    static constexpr const char* COMBO_3_ID = "combo_workshop_dragon";

    // Overwritten by remote configuration when it arrives.
    static inline int REPAIR_LIVE_TIME = 20;         // seconds the in-level repair offer stays up
    static inline int BEST_OFFER_CASE = 1;           // presentation variant of the best offer
    static inline int LEVEL_SHOW_RATE_PANEL = 5;     // completed products before the rating prompt
    static inline int LEADERBOARD_ITEMS_COUNT = 25;  // leaderboard rows fetched

    // Run flags.
    static inline bool IS_FIRST_TIME = false;             // this run wrote the first-run data
    static inline bool IS_FROM_SPLASH_SCENE = false;      // home entered straight from start-up
    static inline bool IS_FIRST_PLAY_IN_SESSION = false;  // a level has been entered this run
    static inline bool IS_USING_NORMAL_PATTERN = true;    // the level's pattern is a normal (not VIP) one
    static inline int CurRewardCoin = 0;                  // coins offered by the accepted order
    static inline int CUR_NPC_OFFER_INDEX = 0;            // which home customer placed the order
    static inline bool IS_CLICKED_NEXT_AT_EVALUATING_PANEL = false;
    static inline bool IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL = false;
    static inline bool IS_CLICKED_CLAIM_AT_EVALUATING_PANEL = false;
    static inline bool IS_CLICKED_KEEP_AT_EVALUATING_PANEL = false;
    static inline bool ShouldReceiveTip = false;         // the customer leaves a tip
    static inline bool IS_HAPPY_NPC = false;             // the customer leaves pleased
    static inline bool IS_TOUCHED_WITH_PATTERN = false;  // the chisel has touched the pattern outline
    static inline bool IS_SHOWING_SHOP_TUTORIAL = false;
    static inline bool IS_SHOWING_HILT_TUTORIAL = false;
    static inline bool IS_SHOWING_MISSION_TUTORIAL = false;
    static inline bool IS_SHOWING_COLLECTION_TUTORIAL = false;
    static inline bool IS_LOGGED_IN_GAMES_SERVICE = false;
    static inline bool IsRequestingConsent = false;  // the consent flow is in progress
    static inline bool IsRatingApp = false;          // sent to the review flow: skip the next app-open ad

    // Stage timers: seconds since app start.
    static inline float START_TIME_IN_SECONDS_STEP_1 = 0;
    static inline float START_TIME_IN_SECONDS_STEP_2 = 0;
    static inline float START_TIME_IN_SECONDS_STEP_3 = 0;
    static inline float START_TIME_IN_SECONDS_STEP_4 = 0;
    static inline float START_TIME_IN_SECONDS_STEP_5 = 0;
    static inline float START_TIME_LOADING_EVENT_SPLASH = 0;
    static inline float START_TIME_LOADING_EVENT_STEP_5 = 0;

    // What a scene change goes through. The ads facade and the shared loading
    // panel live in higher layers and fill these in when they start; unset
    // members are skipped.
    struct SceneChangeHooks {
        // Hides the banner, collapsible and medium banner adverts.
        std::function<void()> HideAllBannerAds;
        // The shared loading panel: whether it exists, then show it animated at
        // `speed`, calling `onShown` once it has fully appeared; hide it animated.
        std::function<bool()> HasLoadingPanel;
        std::function<void(float speed, std::function<void()> onShown)> ShowLoadingPanel;
        std::function<void()> HideLoadingPanel;
        // Requests the scene change (the engine's deferred LoadScene by default).
        std::function<void(const std::string& sceneName)> RequestSceneChange;
    };
    static SceneChangeHooks& Hooks();
    // Back to the defaults (tests, or a layer shutting down).
    static void ResetHooks();

    // Hides banners, then changes scene behind the loading panel when asked
    // and present, else at once. Callers pass true and 1.
    static void LoadScene(const std::string& sceneName, bool isShowLoading = true, float loadingSpeed = 1.0f);
    // Accuracy in whole percent: accuracy x 100 in single precision, rounded
    // to nearest with halves to even (0.305 gives 30, 0.315 gives 32).
    static int AccuracyPercent(float accuracy) {
        const float scaled = accuracy * 100.0f;
        return static_cast<int>(std::nearbyint(scaled));
    }
    // `date` in DATE_FORMAT ("2024-03-05 00:00:00"), the same in every locale.
    static std::string ToFormattedString(const DateTime& date);
    // Trimmed, split at every single space, lower-cased, joined with "_".
    static std::string ToSnakeCase(std::string_view text);
    // Marks chisels 0..MAX_CHISEL_INDEX owned.
    static void OwnAllChisels();
    // Both absent: true; one absent or lengths differ: false; else every x and
    // y approximately equal.
    static bool IsTheSameArray(const std::vector<engine::Vector2>* a, const std::vector<engine::Vector2>* b);
};

// Games-service identifiers: one achievement per rank, and the leaderboard
// that receives the rank index as score.
struct GamesServiceIds {
    static constexpr const char* achievement_newbies = "achievement_newbies";
    static constexpr const char* achievement_apprentice = "achievement_apprentice";
    static constexpr const char* achievement_intermediate = "achievement_intermediate";
    static constexpr const char* achievement_master = "achievement_master";
    static constexpr const char* achievement_grandmaster = "achievement_grandmaster";
    static constexpr const char* achievement_handicraft = "achievement_handicraft";
    static constexpr const char* achievement_woodmagician = "achievement_woodmagician";
    static constexpr const char* achievement_virtuoso = "achievement_virtuoso";
    static constexpr const char* achievement_golden_hand = "achievement_golden_hand";
    static constexpr const char* achievement_legendary = "achievement_legendary";
    // In rank order.
    static constexpr std::array<const char*, 10> ACHIEVEMENT_IDS = {
        achievement_newbies,     achievement_apprentice, achievement_intermediate, achievement_master,
        achievement_grandmaster, achievement_handicraft, achievement_woodmagician, achievement_virtuoso,
        achievement_golden_hand, achievement_legendary};
    static constexpr const char* leaderboard_rankleaderboard = "leaderboard_rankleaderboard";
};

}  // namespace spindle
