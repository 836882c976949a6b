#pragma once
// Connects the lathe tools to the level above them: the HUD's repair offer,
// the turning stage's chisel swap and spawn point, and the touch switch.
#include "lathe/LatheServices.h"

namespace spindle {

class PlayLatheServices : public LatheServices {
public:
    // Installs the play scene's implementation (idempotent).
    static void Install();

    void ShowRepairPatternAdsButton(std::function<void()> repairPatternAction) override;
    void PunchRepairButton() override;
    void StartDisableRepairPatternAdsRoutine() override;
    void DisableRepairPatternAdsButton() override;
    bool IsReplacingChisel() override;
    std::optional<engine::Vector3> ChiselSpawnPosition() override;
    TurningController* Workpiece() override;
    bool IsTouchEnabled() override;
    bool IsPointerOverInterface(int fingerId) override;
};

}  // namespace spindle
