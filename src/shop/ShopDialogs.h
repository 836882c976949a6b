#pragma once
// The three small panels of the shop: the purchase confirmation, the
// unlock-by-advert offer and the not-enough-coins notice. The hilt shop
// uses the last one too.
// Lifecycle: Start connects the buttons (their first frame); OnEnable logs.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class CoinManger;
class LoadingRewardAd;

class PurchaseConfirmationPanel : public ShowHidable {
public:
    engine::Ref<engine::Button> noBtn, yesBtn;
    engine::Ref<engine::Text> messageTxt;
    engine::Ref<engine::GameObject> confirmationTutorial;
    std::function<void()> OnClickYes;

    void Start() override;
    void SetMessage(const std::string& message);
    void SetClickYesAction(std::function<void()> action) { OnClickYes = std::move(action); }
    void ShowTutorial();
    void OnClickYesBtn();
    void OnClickNoBtn();

    static PurchaseConfirmationPanel* Build(engine::Transform* parent);
};

class ClaimItemShopConfirmationPanel : public ShowHidable {
public:
    engine::Ref<engine::Button> noThanksBtn, watchAdBtn;
    std::function<void()> actionWhenWatchedRewardAd;
    std::string itemShopName;

    void Start() override;
    void OnEnable() override;
    void SetItemShopName(const std::string& name) { itemShopName = name; }
    void SetActionWhenWatchedRewardAd(std::function<void()> action) { actionWhenWatchedRewardAd = std::move(action); }
    void OnClickWatchAdBtn();
    void OnClickNoThanksBtn();

    static ClaimItemShopConfirmationPanel* Build(engine::Transform* parent);
};

class NotEnoughCoinPanel : public ShowHidable {
public:
    engine::Ref<engine::Button> addCoinBtn, playBtn, closeBtn;
    engine::Ref<LoadingRewardAd> addCoinLoading;
    engine::Ref<CoinManger> coinManager;
    engine::Ref<engine::Text> txtCoin, rewardCoinTxt;
    int rewardCoin = 100;
    std::function<void()> OnClickYes;

    void Start() override;
    void OnEnable() override;
    void SetClickYesAction(std::function<void()> action) { OnClickYes = std::move(action); }
    void OnClickAddCoinBtn();
    void OnClickPlayBtn();

    static NotEnoughCoinPanel* Build(engine::Transform* parent);

private:
    void OnCoinRewardEarned();
    void SetButtonsInteractable(bool on);
};

}  // namespace spindle
