#pragma once
// One chisel button of the turning stage's row: its picture, a tick when it
// is the chisel in hand, an advert badge when it must be unlocked. Its sibling
// index is its chisel index.
// Lifecycle: Awake (children, ownership), OnEnable (first chisel chosen a
// frame later), Start (unlock prompt event), OnDestroy.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Button;
}  // namespace engine

namespace spindle {

class ChiselTable;
struct ChiselInfo;
class LoadingRewardAd;

class ItemChisel : public engine::Component {
public:
    const ChiselTable* chiselTable = nullptr;
    // Scene-set: the advert-readiness spinner on the advert badge; while no
    // advert is ready it keeps a locked chisel's button from being tapped.
    engine::Ref<LoadingRewardAd> loadingRewardAd;
    int indexOfThisChisel = 0;
    bool isFreeChisel = false;
    // Raised with the index of the chisel just chosen; every button listens.
    static inline engine::Event<int> OnChangeItem;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void OnClicked();
    void ChangeItem(int idx);
    bool AdsBadgeShown() const;
    bool TickShown() const;

private:
    engine::Routine ChooseFirstNextFrame();
    const ChiselInfo* chiselInfo = nullptr;
    engine::Ref<engine::Image> chiselImg, checkImg, adsImg;
    engine::Event<int>::Token listener = 0;
};

}  // namespace spindle
