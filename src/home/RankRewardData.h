#pragma once
// The pictures of one rank's reward: the medal and the reward shown unlocked
// and locked. One per rank, in the home screen's rankRewardsData.
#include <memory>

namespace engine {
class Sprite;
}

namespace spindle {

struct RankRewardData {
    std::shared_ptr<engine::Sprite> medalSprite;
    std::shared_ptr<engine::Sprite> rewardEnableSprite;
    std::shared_ptr<engine::Sprite> rewardDisableSprite;
};

}  // namespace spindle
