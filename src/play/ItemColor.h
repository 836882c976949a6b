#pragma once
// One colour button of the painting tool panel: child 0 its swatch, child 1
// the selection tick, child 2 the advert badge. Its sibling index is its
// colour's index in the table. A locked colour is unlocked for good by a
// rewarded advert; until one is ready its button waits, disabled, with the
// readiness spinner.
// Lifecycle: Awake (children, ownership, swatch), OnEnable (reselects colour 0
// after a level replay), Start (colour 0 chosen, unlock prompt), OnDestroy.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace spindle {

class ColorTable;
class LoadingRewardAd;
struct ColorInfo;

class ItemColor : public engine::Component {
public:
    // Raised with the index of the colour now selected; -1: a picker colour, no item selected.
    static inline engine::Event<int> ItemColorChanged;

    // Scene-set.
    const ColorTable* colorTable = nullptr;
    engine::Ref<LoadingRewardAd> loadingRewardAd;

    int indexOfThisColor = 0;
    const ColorInfo* colorInfo = nullptr;
    bool isFreeColor = false;  // free in the table, or unlocked earlier
    bool isResetting = false;  // a level replay happened since the item was last enabled

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void ResetState() { isResetting = true; }
    void OnClickItem();
    void OnItemColorChanged(int idx);

    bool TickShown() const;
    bool AdsBadgeShown() const;
    // The analytics id of this colour ("color_1" for index 0).
    std::string RewardId() const { return "color_" + std::to_string(indexOfThisColor + 1); }

private:
    void Unlock();
    void StopSpinner();
    engine::Ref<engine::Image> colorImg, checkImg, adsImg;
    engine::Event<int>::Token changedToken = 0;
    engine::Event<>::Token resetToken = 0;
};

}  // namespace spindle
