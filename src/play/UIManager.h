#pragma once
// The play scene's heads-up display: coins, the rank progress bar, settings,
// next and replay, the stage tool groups, the repair offer, the customers of
// the evaluation and the results panel. Stages call it as they start and end;
// its buttons drive the level through the ads facade.
// Lifecycle: Awake (set-up), Start (adverts), OnDestroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace spindle {

class EvaluatingPanel;

class UIManager : public engine::Component {
public:
    struct HiltData {
        float speed = 0.02f;  // the chisel's drag ceiling in contact
        std::shared_ptr<engine::Sprite> sprite;
    };

    static UIManager* Instance() { return instance_; }

    // Scene-set.
    engine::Ref<engine::GameObject> turningToolsGroup, spongeToolGroup, paintingToolPanel;
    engine::Ref<engine::Button> nextStateButton, resetStateButton;
    engine::Ref<engine::Button> nextStateBtnInEvaluatingPanel, resetStateBtnInEvaluatingPanel;
    engine::Ref<EvaluatingPanel> evaluatingPanel;
    engine::Ref<engine::GameObject> controllerBtnGroupObj;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::Image> progressImg;
    std::vector<std::shared_ptr<engine::Sprite>> rankImgs;
    engine::Ref<engine::Image> startRankImg, endRankImg;
    engine::Ref<engine::Text> levelTitle;
    engine::Ref<engine::Button> repairPatternAdsBtn;
    engine::Ref<engine::GameObject> levelProgressObj, coinContainerObj, npcEvaluateContainerObj;
    std::vector<engine::Ref<engine::GameObject>> npcEvaluateSkeletonList;
    std::vector<HiltData> hiltDataList;

    engine::GameObject* LevelProgressObj() const { return levelProgressObj.Get(); }
    engine::GameObject* NpcEvaluateContainerObj() const { return npcEvaluateContainerObj.Get(); }
    const std::vector<HiltData>& HiltDataList() const { return hiltDataList; }
    // The hilt entry at `index`, or entry 0 when out of range, or null with none.
    const HiltData* Hilt(int index) const;

    static constexpr const char* punchRepairBtnSequenceTweenId = "PunchRepairButtonSequence";
    static constexpr const char* kRepairRoutine = "DisableRepairPatternAdsButtonRoutine";

    void OnStartLevel();
    void EnterTurning();
    void ExitTurning();
    void EnterGrinding();
    void ExitGrinding();
    void EnterColorPainting();
    void ExitColorPainting();
    void EnableStateButtons(bool flag);
    void CanRestartOrGoNext() { EnableStateButtons(true); }
    void StartEvaluating(float accuracy);
    // Shows the customer container, hides the control group and settings (evaluation set-up).
    void ShowEvaluatingCustomers();
    void DisableAllNpcs();
    void SetActiveMediumBannerAd(bool isActive);
    void UpdateMoney(int amount);

    // The repair offer, driven by the chisel.
    void ShowRepairButton(std::function<void()> action);
    void PunchRepairButton();
    void StartDisableRepairPatternAdsRoutine();
    void DisableRepairPatternAdsButton();
    bool RepairButtonShown() const;

    // Button handlers (public so the player bot and tests can reach them the way a tap does).
    void OnSettingClicked();
    void OnNextClicked();
    void OnReplayClicked();
    void OnRepairClicked();

    int curCompletedObject = 0;
    float ProgressFill() const { return progressFill; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitProgressBar();
    engine::Routine ShowStatusOfCurNpc(float accuracy);
    engine::Routine DisableRepairAfterLiveTime();
    int StepNumber() const;
    std::function<void()> repairPatternAction;
    engine::RoutineHandle ShowStatusOfCurNpcRoutine = 0;
    float progressFill = 0;
    static inline UIManager* instance_ = nullptr;
};

}  // namespace spindle
