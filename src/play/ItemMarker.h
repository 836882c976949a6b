#pragma once
// One marker button of the painting tool panel: child 1 the selection tick,
// child 2 the advert badge (the pen picture is the button's own art). Its
// sibling index is its marker's index in the table. A locked marker is
// unlocked for good by a rewarded advert.
// Lifecycle: Awake (children, ownership), OnEnable (unlock prompt; reselects
// marker 2 after a level replay), Start (marker 2 chosen), OnDestroy.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace spindle {

class MarkerTable;
struct MarkerInfo;

class ItemMarker : public engine::Component {
public:
    static constexpr int DEFAULT_MARKER_INDEX = 2;
    // Raised with the index of the marker now selected.
    static inline engine::Event<int> OnChangeItem;

    // Scene-set.
    const MarkerTable* markerTable = nullptr;

    int indexOfThisMarker = 0;
    const MarkerInfo* markerInfo = nullptr;
    bool isFreeMarker = false;  // free in the table, or unlocked earlier
    bool isResetting = false;   // a level replay happened since the item was last enabled

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void ResetState() { isResetting = true; }
    void OnClickItem();
    void ChangeItem(int idx);

    bool TickShown() const;
    bool AdsBadgeShown() const;
    // The analytics id of this marker ("brush_1" for index 0).
    std::string RewardId() const { return "brush_" + std::to_string(indexOfThisMarker + 1); }

private:
    void Unlock();
    engine::Ref<engine::Image> checkImg, adsImg;
    engine::Event<int>::Token changedToken = 0;
    engine::Event<>::Token resetToken = 0;
};

}  // namespace spindle
