#pragma once
// The results screen of a level: the accuracy bar and the coins count up,
// then the player claims the coins, claims three times as much for a
// rewarded advert, keeps the piece on the collection shelf for a rewarded
// advert, goes on without coins, or replays. Every way but replay counts the
// product and goes home (or first shows the rating prompt once).
//
// A level is paid or kept at most once: the first tap on a level-ending
// button locks every button of the panel until its advert is over, and the
// sequences that pay, keep or leave run only once per level.
// Lifecycle: Awake (button handlers), OnEnable (page reset), Update (rewarded
// advert readiness of claim x3), OnDisable.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class CoinManger;
class FullCollectionPanel;
class ShowHidable;

class EvaluatingPanel : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::GameObject> accuracyPanel;           // first page: the verdict
    engine::Ref<engine::GameObject> winPanel, losePanel;     // the two verdicts inside it
    engine::Ref<engine::GameObject> addCollectionPanel;      // second page after a win: keep or go on
    engine::Ref<engine::Image> accuracyProgressImgWinPanel;  // filled 0..1
    engine::Ref<engine::Text> accuracyTextWinPanel, accuracyTextLosePanel;
    engine::Ref<engine::Text> rewardMoneyTextWinPanel;
    engine::Ref<engine::Button> resetBtn, nextBtn, claimBtn, keepBtn, rewardX3Btn;
    engine::Ref<FullCollectionPanel> fullCollectionPanel;
    engine::Ref<engine::GameObject> targetObj;  // the workpiece: mesh and paint layer

    // Scene-set look (all optional).
    engine::Ref<engine::GameObject> rewardX3LoadingObj;  // spinner on claim x3 while no advert is ready
    engine::Ref<engine::Text> verdictTitleText;          // the win ribbon's words, picked by the result
    std::vector<engine::Ref<engine::Image>> stars;       // light up as the bar passes STAR_PERCENTS
    engine::Ref<engine::Text> keepPriceText;             // the keep page's sell price
    engine::Ref<engine::Text> balanceText;               // the coin balance the claimed coins fly to
    engine::Ref<engine::Transform> balanceCoinIcon;      // where they land
    engine::Ref<engine::Transform> rewardCoinIcon;       // where they start (else the coin count)
    engine::Ref<CoinManger> coinManger;                  // the flight

    // Percent at which each star lights: a win, a tip, the full reward.
    static constexpr int STAR_PERCENTS[3] = {31, 80, 100};
    static constexpr float FILL_SPEED = 0.6f;  // bar fill per second
    static constexpr int FLYING_COINS = 8;

    // Raised with (1, accuracy in percent) each time a product is completed;
    // the missions count it on their complete-product missions.
    static inline engine::Event<int, int> ProductCompleted;

    // Builds the results screen under `canvasParent` (a canvas or a full-screen
    // rectangle of one), inactive, with every field above set.
    static EvaluatingPanel* Build(engine::Transform* canvasParent);

    // Called by the HUD right after activating the panel.
    void StartEvaluating(float accuracy);
    // Claim and claim x3 on or off; nothing unless the win verdict is showing.
    void EnableReceiveCoinButtons(bool isEnable);

    // The five buttons, public so the player bot and tests tap them as a finger does.
    void OnResetClicked();
    void OnNextClicked();
    void OnClaimClicked();
    void OnRewardX3Clicked();
    void OnKeepClicked();

    // Requests the home scene (a collapsible banner first), or, while the game
    // has no home scene, starts the next level, so a level always goes on.
    static void LoadHomeScene();

    int CurAccuracyInPercent() const { return curAccuracyInPercent; }
    int RewardCoin() const { return rewardCoin; }
    bool CanReciveTip() const { return canReciveTip; }
    // An advert for a level-ending button is on its way, or the level has ended.
    bool Locked() const { return busy_ || settled_; }
    bool Settled() const { return settled_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine AccuracyBar(float accuracy);
    void SetStars(int percent);
    // Sequences that end the level; each runs at most once per level.
    bool Settle();
    void Next();
    void Claim(int factor);
    void KeepObject();
    // The staged piece is ready (or not): placed and saved, or the player is told.
    void FinishKeep(int slot, bool staged, std::string error);
    void KeepFailed(const std::string& why);
    void UpdateProductsCount();
    void LoadSceneHome();
    void FlyCoinsThenGoHome(int paid, int oldBalance, int newBalance);
    void FinishLevel();
    void LogEventEndStep5() const;
    void LogEventEarnVirtualCurrency(int earnCoin, const std::string& earnPosition) const;
    void RemoveCurrentPattern() const;
    // Locks or unlocks every button of the panel (a canvas group on its object).
    void SetLocked(bool locked);
    // A callback that runs `fn` only while this panel lives, is shown, and
    // shows the level it was made for.
    std::function<void()> Guard(std::function<void(EvaluatingPanel&)> fn);
    bool ShowRatingPanel();

    int curAccuracyInPercent = 0;
    int rewardCoin = 0;
    bool canReciveTip = false;

    bool busy_ = false;     // an advert for a level-ending button is on its way
    bool settled_ = false;  // paid, kept or left: nothing more this level
    bool rewardLoading_ = false;
    bool rewardEnabled_ = false;
    bool wentHome_ = false;
    bool saving_ = false;  // a kept piece is being written
    uint64_t level_ = 0;   // bumped per evaluation; stale advert callbacks compare it
    engine::Ref<engine::CanvasGroup> group_;
};

}  // namespace spindle
