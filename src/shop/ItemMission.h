#pragma once
// One row of the mission panel: the mission's text, reward and progress bar,
// with a go button while it runs, a claim button once complete and a claimed
// mark after. Row i of a container shows mission i of the matching list.
// Lifecycle: Awake (index, buttons), OnEnable (binds and shows the state),
// Start (claim button above the tutorial), Update (live refresh of the
// time-online and all-quests rows).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shop/MissionType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace spindle {

class Mission;

class ItemMission : public engine::Component {
public:
    static constexpr float COLLAPSE_SECONDS = 0.1f;

    // Scene-set.
    MissionType missionType = MissionType::Daily;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Image> progressImg;  // filled 0..1
    engine::Ref<engine::Text> rewardCoinTxt;
    engine::Ref<engine::GameObject> claimedObj;
    engine::Ref<engine::Button> claimBtn, findBtn;

    // Position among the siblings, read when created.
    int MissionIndex() const { return missionIndex; }
    // The bound mission, or nullptr when the list has none at this position.
    Mission* GetMission() const;

    void OnClickFindBtn();
    void OnClickClaimBtn();
    // Marks the row claimed and records the claim on the mission.
    void ClaimReward();
    void UpdateMissionStatusUI();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Show();
    void Collapse();
    engine::Routine CollapseRoutine();
    bool NeedsLiveRefresh() const;

    int missionIndex = 0;
    bool bound_ = false;
};

}  // namespace spindle
