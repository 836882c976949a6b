#pragma once
// The rank panels: RankUpPanel announces a rank just reached (then the
// leaderboard when signed in); RankRewardPanel lists every rank's reward as
// claimable, claimed or locked, one ItemRankReward row per rank.
// Lifecycle: RankUpPanel: Awake (button), OnEnable (medal and message).
// ItemRankReward: Awake (button), Start (reads its state). RankRewardPanel: OnEnable (analytics).
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

// "medal_00_newbies" ... of each rank, as drawn for the home's rank panel.
std::string RankMedalSprite(int rankIndex);

class RankUpPanel : public ShowHidable {
public:
    // Scene-set.
    engine::Ref<engine::Image> rankImg;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> okBtn;
    // Run once the announcement is done (the rest of the home's return sequence).
    std::function<void()> clickYesAction;
    // Set by the leaderboard: shows it and runs the action given when it closes.
    // Unset (or answering false): the action runs at once.
    static inline std::function<bool(std::function<void()> onClosed)> ShowLeaderboardThen;

    static RankUpPanel* Build(engine::Transform* canvasParent);
    void SetActionWhenClickingOkButton(std::function<void()> action) { clickYesAction = std::move(action); }
    // "You have completed {0} levels and achieved <size=45>{1}</size>".
    static std::string Message(int rankIndex);

    void Awake() override;
    void OnEnable() override;

private:
    void OnOk();
    bool confirming_ = false;
};

class ItemRankReward : public engine::Component {
public:
    int rankRewardIndex = 0;
    engine::Ref<engine::Text> rankTxt, missionTxt;
    engine::Ref<engine::Image> rewardImg, rankImg, rewardBackgroundImg, lockImg, checkImg;
    engine::Ref<engine::Button> claimBtn;

    void Awake() override;
    void Start() override;
    // Shows the row's state as stored now.
    void Refresh();

private:
    void OnClaim();
};

class RankRewardPanel : public ShowHidable {
public:
    engine::Ref<engine::Button> closeBtn;
    std::array<engine::Ref<ItemRankReward>, 10> rows;

    static RankRewardPanel* Build(engine::Transform* canvasParent);
    void OnEnable() override;
};

}  // namespace spindle
