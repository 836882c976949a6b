#pragma once
// The seven-day calendar panel over the home screen: today's gift is taken
// with Claim, tripled by a rewarded advert (coin days), and days 3 and 7 give
// a toy for the workshop. Closing without taking it leaves the day due.
// Lifecycle: Awake (days, buttons; the day to take is read here), OnEnable (triple amount, analytics).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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

// One day of the calendar; its day number is its position among its siblings + 1.
class ItemDailyReward : public engine::Component {
public:
    int rewardCoin = 0;
    bool hasItemReward = false;  // a toy instead of coins (days 3 and 7)
    engine::Ref<engine::Image> dayBgImg, checkImg, chestImg, rewardImg;
    engine::Ref<engine::Text> rewardCoinTxt, dayTxt;

    int Day() const;
    // Shows the day as past (taken), due today, or still to come.
    void Present(int dayToTake);
    void Awake() override;
};

class DailyRewardPanel : public ShowHidable {
public:
    static constexpr int FLYING_COINS = 8;

    // Scene-set.
    engine::Ref<engine::Button> claimBtn, x3CoinBtn, closeBtn;
    engine::Ref<engine::Text> coinTxt, x3CoinTxt;
    engine::Ref<engine::Transform> daysContainer;
    engine::Ref<CoinManger> coinManager;
    // The home's hand-over: tutorials once the panel is gone, and a toy gift to the workshop.
    std::function<void()> ShowTutorials;
    std::function<void(int toy)> ChangeToyDecor;

    int curDay = 1;
    std::vector<engine::Ref<ItemDailyReward>> days;

    // Builds the panel under `canvasParent`, hidden; coins fly with `coins` to `balance`.
    static DailyRewardPanel* Build(engine::Transform* canvasParent, CoinManger* coins, engine::Text* balance);

    void Awake() override;
    void OnEnable() override;

private:
    void OnClaim();
    void OnTriple();
    void OnClose();
    void ReceiveGift(int multiplier);
    void Finish();

    engine::Ref<LoadingRewardAd> loading_;
    bool received_ = false;
};

}  // namespace spindle
