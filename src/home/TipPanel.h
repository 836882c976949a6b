#pragma once
// The tips jar's panel: how full the jar is, and opening a full jar by a
// rewarded advert for MAX_COIN_TIP coins that fly to the balance.
// Lifecycle: Awake (buttons), OnEnable (state of the jar, readiness indicator, analytics).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class CoinManger;
class LoadingRewardAd;

class TipPanel : public ShowHidable {
public:
    static constexpr int FLYING_COINS = 8;
    static constexpr float DRAIN_SECONDS = 0.26f;

    // Scene-set.
    engine::Ref<engine::Button> openBtn, closeBtn;
    engine::Ref<engine::GameObject> disableOpenImg;  // the greyed open button of a jar not yet full
    engine::Ref<CoinManger> coinManager;
    engine::Ref<engine::Text> coinTxt;  // the balance the coins fly to
    engine::Ref<engine::Text> curProgressTxt;
    engine::Ref<engine::Image> progressFillImg;
    engine::Ref<engine::Image> jarImg;  // the jar in the panel: shakes while full
    // The workbench jar back to idle once the jar is paid out.
    std::function<void()> SetNormalStateForTip;

    // Builds the panel under `canvasParent`, hidden; coins fly with `coins` to `balance`.
    static TipPanel* Build(engine::Transform* canvasParent, CoinManger* coins, engine::Text* balance);

    // Pays out a full jar (the rewarded advert's earned callback).
    void StartPayout();

    void Awake() override;
    void OnEnable() override;

private:
    void Refresh();
    // The jar's picture for what it holds; a full jar shakes.
    void ShowJar(int tip, bool full);
    void OnOpen();
    engine::Routine Payout();
    void SetProgress(float fill, const std::string& text);

    engine::Ref<LoadingRewardAd> loading_;
    bool paying_ = false;
};

}  // namespace spindle
