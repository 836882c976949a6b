#pragma once
// What the lathe tools call in the level above them: the HUD's repair offer,
// the play stage, and the touch switch. The play scene installs the real
// implementation with Set; until then every call does nothing.
#include <functional>
#include <optional>

#include "engine/math/Math.h"

namespace spindle {

class TurningController;

class LatheServices {
public:
    virtual ~LatheServices() = default;

    // The one in use (never null); Set(nullptr) restores the do-nothing default.
    static LatheServices& Get();
    static void Set(LatheServices* services);

    // UIManager: the repair-pattern advert button.
    virtual void ShowRepairPatternAdsButton(std::function<void()> repairPatternAction) { (void)repairPatternAction; }
    virtual void PunchRepairButton() {}
    virtual void StartDisableRepairPatternAdsRoutine() {}
    virtual void DisableRepairPatternAdsButton() {}
    // GameManager: the turning stage is swapping chisels; the chisel spawn point;
    // the workpiece in play.
    virtual bool IsReplacingChisel() { return false; }
    virtual std::optional<engine::Vector3> ChiselSpawnPosition() { return std::nullopt; }
    virtual TurningController* Workpiece() { return nullptr; }
    // TouchUtility: the global touch switch and the over-interface test.
    virtual bool IsTouchEnabled() { return true; }
    virtual bool IsPointerOverInterface(int fingerId) { return (void)fingerId, false; }
};

}  // namespace spindle
