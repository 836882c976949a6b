#pragma once
// The daily quests and achievements of the game, built once per run from the
// catalogue, and the counting that feeds them: products finished on the
// results screen, coins spent (the coin setter's spend event), purchases in
// the shop, time online. Claims credit the reward and record the claim in one
// store transaction.
// Lifecycle: Awake (Singleton: counts this start of the day, builds the
// lists, listens to the counters), Update (writes an online goal down as soon
// as it is reached), OnDestroy (saves state, stops listening).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "shop/Mission.h"
#include "shop/MissionCatalogue.h"
#include "ui/Singleton.h"

namespace spindle {

class MissionManager : public Singleton<MissionManager> {
public:
    using MissionList = std::vector<std::unique_ptr<Mission>>;

    // Where the "go" buttons lead; the home screen installs them (unset: nothing).
    static inline std::function<void()> ShowOfferAction;
    static inline std::function<void()> ShowShopAction;

    // The shop calls this once per decoration bought or unlocked (coins or a
    // rewarded advert); the buy-in-shop achievements read the count.
    static void CountShopPurchase();

    const MissionList& DailyMissions() const { return dailyMissions; }
    const MissionList& AchievementMissions() const { return achievementMissions; }
    const MissionList& Missions(MissionType type) const {
        return type == MissionType::Daily ? dailyMissions : achievementMissions;
    }
    // Starts of the game on the current day, this one included.
    int LoginTimesCountInDay() const { return loginTimesCountInDay; }
    bool IsFirstLoginInDay() const { return loginTimesCountInDay == 1; }
    const std::string& KeyLoginTimesCountInDay() const { return keyLoginTimesCountInDay; }

    // Any daily quest, then any achievement, complete and not yet claimed.
    bool HasCompleteMission() const;
    // Complete and not claimed.
    static bool IsClaimable(const Mission& m) { return !m.IsRewardReceived() && m.IsComplete(); }

    // Claims one mission: adds its reward to the balance and records the
    // claim together. Returns the coins credited (0 when not claimable).
    int Claim(Mission& mission);
    // Claims every claimable mission of one list in order, crediting the sum
    // once; `claimed` receives the 0-based positions. Returns the sum.
    int ClaimAll(MissionType type, std::vector<int>* claimed = nullptr);

    // Runs SaveState on every mission (the game losing focus or closing).
    void SaveAllStates();

    // Builds the lists from `catalogue` (tests; the game uses the shipped one).
    void Build(const MissionCatalogue& catalogue);

    void Update() override;
    void OnDestroy() override;

protected:
    void OnInit() override;

private:
    void CountLogin();
    std::unique_ptr<Mission> Make(const MissionSpec& spec, const MissionList* dailyList) const;
    void OnProductCompleted(int count, int accuracyPercent);
    void OnCoinSpent(int spent);

    MissionList dailyMissions;
    MissionList achievementMissions;
    std::string keyLoginTimesCountInDay;
    int loginTimesCountInDay = 0;
    float nextOnlineCheck_ = 0;
    engine::Event<int, int>::Token productToken_{};
    engine::Event<int>::Token spendToken_{};
    bool listening_ = false;
};

}  // namespace spindle
