#include "home/RankRewardRules.h"

#include <string>

#include "data/PrefManager.h"
#include "data/Utility.h"

namespace spindle {

namespace {
bool InRange(int i) { return i >= 0 && i < RankRewardRules::RANKS; }
}  // namespace

bool RankRewardRules::IsClaimed(int rankIndex) {
    return InRange(rankIndex) &&
           PrefManager::GetBool(PrefManager::Key(PrefManager::KEY_IS_RECEIVED_RANK_REWARD, rankIndex), false);
}

RankRewardRules::State RankRewardRules::StateOf(int rankIndex) {
    if (!InRange(rankIndex)) return State::Locked;
    if (IsClaimed(rankIndex)) return State::Claimed;
    const bool locked = rankIndex >= PrefManager::GetCurrentRankIndex() &&
                        PrefManager::CurrentLevel() - 1 < Utility::FINAL_RANK_THRESHOLD;
    return locked ? State::Locked : State::Claimable;
}

bool RankRewardRules::Claim(int rankIndex) {
    if (StateOf(rankIndex) != State::Claimable) return false;
    const Reward& r = REWARDS[static_cast<size_t>(rankIndex)];
    PrefManager::Transaction tx;
    PrefManager::SetBool(PrefManager::Key(PrefManager::KEY_IS_RECEIVED_RANK_REWARD, rankIndex), true);
    if (r.isDecoration) {
        PrefManager::SetBool(ShopKeys::IsBoughtItem(r.type, r.index), true);
        PrefManager::SetInt(ShopKeys::CurSelectedItem(r.type), r.index);
    }
    tx.Commit();
    return true;
}

std::string RankRewardRules::MissionText(int rankIndex) {
    if (!InRange(rankIndex)) return {};
    std::string text = Utility::RANK_MESSAGES[static_cast<size_t>(rankIndex)];
    if (rankIndex + 1 >= RANKS) return text;
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(Utility::RANK_THRESHOLD[static_cast<size_t>(rankIndex + 1)]));
    return text;
}

}  // namespace spindle
