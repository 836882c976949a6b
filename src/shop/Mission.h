#pragma once
// One daily quest or achievement: a progress in [0, 1] read from the counters
// the rest of the game keeps, a coin reward, and a claim recorded once (per
// day for a daily quest, once ever for an achievement).
//
// Daily counters and flags carry the day they were written on (a companion
// key ending in "_day"), so a value from another day reads as absent: a game
// left running past midnight neither pays yesterday's progress today nor has
// today's wiped at its next start.
#include <functional>
#include <string>

#include "shop/MissionType.h"

namespace spindle {

class Mission {
public:
    Mission(MissionType type, std::string description, int rewardCoin, std::function<void()> findAction = {});
    virtual ~Mission() = default;
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    MissionType GetMissionType() const { return missionType; }
    const std::string& Description() const { return description; }
    int RewardCoin() const { return rewardCoin; }

    // Whether the reward has been claimed (today, for a daily quest).
    virtual bool IsRewardReceived() const = 0;
    // true records the claim; false is ignored (a claim cannot be undone).
    virtual void SetIsRewardReceived(bool value) = 0;
    // Progress in [0, 1]; a claimed mission reads 1.
    virtual float GetProgress() const = 0;
    // Writes what only this run knows (time online, a streak reached).
    virtual void SaveState() = 0;

    // What the mission's "go" button does (nothing when it has no action).
    void Find() const;
    bool HasFindAction() const { return static_cast<bool>(findAction); }
    bool IsComplete() const { return GetProgress() >= 1.0f; }

    // The companion key holding the day a daily value belongs to.
    static std::string DayKey(const std::string& key);
    // An integer of today: the stored value when it was written today, else 0.
    static int GetDayInt(const std::string& key);
    // Stores `value` as today's.
    static void SetDayInt(const std::string& key, int value);
    // A flag of today: true only when set today.
    static bool GetDayBool(const std::string& key);
    static void SetDayBool(const std::string& key, bool value);
    // Clears a daily value left from another day (start-up roll-over).
    static void ResetIfNotToday(const std::string& key, bool isBool);

    // Claim dates: paid today when the stored day (unreadable or absent reads
    // as yesterday) is not before today.
    static bool IsReceivedToday(const std::string& dateKey);
    static void StoreToday(const std::string& dateKey);

protected:
    // ratio clamped to [0, 1]; a goal of 0 or less counts as reached.
    static float Ratio(double value, double goal);

    MissionType missionType;
    std::string description;
    int rewardCoin;
    std::function<void()> findAction;
};

}  // namespace spindle
