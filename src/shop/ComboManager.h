#pragma once
// The three decoration bundles, built once, and which one is in use.
// Lifecycle: Singleton (lives for the whole run); the bundle table is also
// reachable without an instance (first-run set-up, tests).
#include <string>
#include <vector>

#include "shop/ComboData.h"
#include "ui/Singleton.h"

namespace spindle {

class ComboManager : public Singleton<ComboManager> {
public:
    std::vector<ComboData> comboDataList;

    // The three bundles in their fixed order.
    static const std::vector<ComboData>& Bundles();
    // Throws std::invalid_argument("Combo id: <id> is not exist!") for an unknown id.
    static const ComboData& GetComboDataById(const std::string& id);
    static bool IsItemInComboList(ItemShopType type, int index);
    // No bundle in use any more (a decoration of none was picked).
    static void DoNotUseCombo();
    // The id of the bundle in use, "" when none.
    static std::string UsingComboId();

protected:
    void OnInit() override { comboDataList = Bundles(); }
};

}  // namespace spindle
