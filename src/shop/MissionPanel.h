#pragma once
// The home screen's window onto the missions: a daily tab and an achievement
// tab of rows (ItemMission), and a claim-all button that collects every
// claimable reward of the visible tab at once, with one coin flight and one
// earn event for the sum. Opening it marks the mission tutorial done.
// Lifecycle: Awake (Instance, buttons, tutorial), OnEnable (screen view),
// Start (daily tab), Update (claim-all state), OnDestroy.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "shop/MissionType.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class CoinManger;

class MissionPanel : public ShowHidable {
public:
    static constexpr int FLYING_COINS = 6;

    // Scene-set.
    engine::Ref<engine::Button> closeBtn, completeAllBtn;
    std::shared_ptr<engine::Sprite> activeCompleteAllSprite, inactiveCompleteAllSprite;
    engine::Ref<engine::GameObject> dailyQuestContentObj, achievementContentObj;
    // The active title of a pair is a plain label; pressing the inactive one switches tabs.
    engine::Ref<engine::Button> activeDailyQuestTitleBtn, inactiveDailyQuestTitleBtn;
    engine::Ref<engine::Button> activeAchievementTitleBtn, inactiveAchievementTitleBtn;
    engine::Ref<engine::GameObject> itemDailyMissionContainerObj, itemAchievementContainerObj;
    engine::Ref<engine::GameObject> tutorial;  // the pointer shown while the mission tutorial runs
    // The home screen's balance and its coin flight (set by whoever places the panel).
    engine::Ref<engine::Text> coinTxt;
    engine::Ref<CoinManger> coinManger;
    engine::Ref<engine::Transform> coinTarget;

    // Lays the panel out under `parent` (a full-screen rectangle of a canvas),
    // hidden, one row per mission of the live manager's lists.
    static MissionPanel* Build(engine::Transform* parent);

    static MissionPanel* Instance() { return instance_.Get(); }
    engine::GameObject* Tutorial() const { return tutorial.Get(); }

    void ActiveDailyQuestTab();
    void ActiveAchievementTab();
    bool IsDailyTabShown() const;
    MissionType ShownTab() const { return IsDailyTabShown() ? MissionType::Daily : MissionType::Achievement; }
    void OnClickCompleteAllBtn();
    void OnClickCloseBtn();
    void UpdateCompleteAllBtnState();

    // Shows the stored balance in the home screen's coin text.
    void ShowBalance() const;
    // Flies the coins of a claim from `from` (world) to the home balance.
    void FlyCoins(const engine::Vector3& from, std::function<void()> onComplete = {}) const;
    // Ends the mission tutorial after the first single daily claim.
    void EndTutorial();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<MissionPanel> instance_;
};

}  // namespace spindle
