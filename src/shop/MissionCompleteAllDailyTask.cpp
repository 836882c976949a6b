#include "shop/MissionCompleteAllDailyTask.h"

#include "data/PrefManager.h"

namespace spindle {

MissionCompleteAllDailyTask::MissionCompleteAllDailyTask(std::string description, int rewardCoin,
                                                         const std::vector<std::unique_ptr<Mission>>* dailyMissions,
                                                         std::function<void()> findAction)
    : Mission(MissionType::Daily, std::move(description), rewardCoin, std::move(findAction)),
      dailyMissions(dailyMissions),
      keyReceivedDate(PrefManager::KEY_RECEIVED_REWARD_MISSION_COMPLETE_ALL_TASK_IN_DAY_DATE) {}

void MissionCompleteAllDailyTask::SetIsRewardReceived(bool value) {
    if (value) StoreToday(keyReceivedDate);
}

float MissionCompleteAllDailyTask::GetProgress() const {
    if (!dailyMissions || dailyMissions->empty()) return 0.0f;
    const size_t others = dailyMissions->size() - 1;
    if (others == 0) return 0.0f;
    size_t done = 0;
    for (size_t i = 0; i < others; ++i) {
        const Mission* m = (*dailyMissions)[i].get();
        // Never counts itself, wherever it stands in the list.
        if (m && m != this && m->GetProgress() >= 1.0f) ++done;
    }
    return static_cast<float>(done) / static_cast<float>(others);
}

}  // namespace spindle
