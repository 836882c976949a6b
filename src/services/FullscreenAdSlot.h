#pragma once
// The machinery the interstitial, rewarded and app-open slots share: one held
// advert, loaded under the common rules, with its events wired to the game on
// the main thread. Each format says what its opened, closed, failed-to-show
// and earned events do.
#include <functional>
#include <memory>

#include "services/AdSlot.h"

namespace spindle {

class FullscreenAdSlot : public AdSlot {
public:
    using AdSlot::AdSlot;
    ~FullscreenAdSlot() override;

    bool CanShow() const override;
    void Destroy() override;

protected:
    // Loads one advert; `onNoFill` (main thread) when none came.
    void Request(std::function<void()> onNoFill);
    // Shows the held advert; false when none is ready.
    bool ShowHeld();
    // Hides the branded curtain that covers the screen while an advert opens.
    static void HideLoadingPanel();
    static void ShowLoadingPanel();

    virtual void OnOpened() {}
    virtual void OnClosed() = 0;
    virtual void OnFailedToShow() = 0;
    virtual void OnEarned() {}

private:
    void Connect(const std::shared_ptr<platform::FullscreenAd>& ad);
    std::shared_ptr<platform::FullscreenAd> held_;
};

}  // namespace spindle
