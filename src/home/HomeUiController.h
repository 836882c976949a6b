#pragma once
// The home screen: the workshop, coin counter, rank panel, tips jar, bottom
// navigation and the customers. When the scene opens it shows the daily
// reward after a fresh start, or plays the return sequence after a level
// (rank-up, the customer's reaction, the tip flying into the jar, the
// collection, or the next order at once).
// Panels of other parts of the home plug in through the Ref fields and the
// hooks below (HomeScene::AddExtension fills them as the scene is built); a
// button whose panel is not there does nothing visible.
// Lifecycle: Awake (balance, rank panel, daily reward, achievements, music),
// Start (the start routine: permission, adverts, decorations, return
// sequence), Update (a tap on the jar), OnDestroy (music off).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "home/RankRewardData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonAnimation;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace spindle {

class CoinManger;
class OfferPanel;
class ShowHidable;
class WorkshopDecor;

class HomeUiController : public engine::Component {
public:
    static constexpr const char* TAG_TIP = "Tip";
    static constexpr int HILTS_COUNT = 6;
    static constexpr const char* NOTIFICATION_PERMISSION = "android.permission.POST_NOTIFICATIONS";  // asked once

    static HomeUiController* Instance() { return instance_; }

    // Scene data: buttons.
    engine::Ref<engine::Button> settingBtn, playBtn, shopBtn, collectionBtn, hiltShopBtn, rankRewardBtn, missionBtn,
        leaderboardBtn;
    // The balance and the two coin flights (to the counter, into the jar).
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<CoinManger> coinManger, tipCoinManager;
    engine::Ref<engine::GameObject> bottomNavObj;
    // Panels (those of later parts stay empty until they are built).
    engine::Ref<ShowHidable> dailyRewardPanel, tipPanel, rankRewardPanel, rankUpPanel, shopPanel, hiltShopPanel,
        missionPanel, leaderboardPanel, claimItemShopConfirmationPanel, purchaseConfirmationPanel, notEnoughCoinPanel;
    engine::Ref<OfferPanel> offerPanel;
    // Customers: at least two, each with a skeleton ("talk", "sad", "surfing", "funny", "angry").
    std::vector<engine::Ref<engine::SkeletonAnimation>> npcOfferList;
    engine::Ref<engine::GameObject> npcContainerObj;
    // The tips jar ("shake", "idle"); its touch area carries TAG_TIP.
    engine::Ref<engine::GameObject> tipContainerObj;
    engine::Ref<engine::SkeletonAnimation> tipSkeletonAnim;
    // Rank panel.
    engine::Ref<engine::Text> curRankTxt, missionTxt;
    engine::Ref<engine::Image> curRankImg, progressRankImg, rankRewardImg;
    std::vector<std::shared_ptr<engine::Sprite>> rankSprites;
    std::vector<RankRewardData> rankRewardsData;
    // Collection shelf and its sell layer; the object that shows a new piece.
    engine::Ref<engine::GameObject> collectionPanelObj, collectionSellPanelObj, collectionObj;
    engine::Ref<engine::GameObject> nativeAdObj;
    engine::Ref<WorkshopDecor> workshopDecor;
    // Where tips fly from (world) and the jar's coin slot.
    engine::Vector3 tipCoinStart{0, 0.2f, 0};
    engine::Ref<engine::Transform> tipCoinTarget;

    // Hooks of other parts of the home.
    // Shows the rank-up announcement; `confirmed` runs once the player is done with it.
    std::function<void(std::function<void()> confirmed)> showRankUp;
    // Starts the home tutorials (pointers at the shop, hilt, mission buttons).
    std::function<void()> showTutorials;
    // The rank score reached the leaderboard (its panel then shows the rise).
    std::function<void()> onRankScorePosted;
    // Hides the new-item effects of the workshop.
    std::function<void()> hideNewItemEffects;
    // The shop tutorial's pointer (hidden when the shop opens), and the hilt and mission ones.
    std::function<void()> hideShopTutorialPointer, hideHiltTutorialPointer, hideMissionTutorialPointer;

    // Getters used by the panels.
    engine::Button* SettingBtn() const;
    ShowHidable* ClaimItemShopConfirmationPanel() const;
    ShowHidable* LeaderboardPanel() const;
    const std::vector<RankRewardData>& RankRewardDatas() const { return rankRewardsData; }
    ShowHidable* PurchaseConfirmationPanel() const;
    ShowHidable* NotEnoughCoinPanel() const;
    engine::GameObject* NpcContainerObj() const;
    const std::vector<engine::Ref<engine::SkeletonAnimation>>& NpcOfferList() const { return npcOfferList; }
    const std::vector<std::shared_ptr<engine::Sprite>>& RankSprites() const { return rankSprites; }
    engine::GameObject* BottomNavObj() const;
    engine::Text* CoinTxt() const;
    CoinManger* CoinManager() const;
    engine::GameObject* CollectionSellPanel() const;

    void ShowOffer();
    // The order, now or, while the return sequence runs, once it has played
    // out (Continue on the leaderboard that follows a rank-up): not over the
    // customer's reaction, nor twice, nor over a just-kept piece's collection.
    void ShowOfferAfterSequence();
    void HideOffer();
    void ShowShop();
    void CloseShop();
    void EnableCollection(bool on);
    void SetNativeAdVisible(bool visible);
    void EnableHiltShopPanel(bool on, bool animated);
    void InitRankRewardPanel();
    void SetStateForTip();
    void SetNormalStateForTip();
    // The jar's picture for the tips it holds.
    void UpdateJarFill();
    void ShowTutorials();
    // Shows the balance in the coin counter.
    void UpdateCoinText();

    // The bottom navigation's buttons.
    void OnClickSetting();
    void OnClickShop();
    void OnClickCollection();
    void OnClickPlay();
    void OnClickHiltShop();
    void OnClickRankReward();
    void OnClickMission();
    void OnClickLeaderboard();
    void OnClickTip();

    // Whether the return sequence (or the start routine) is still running.
    bool SequenceRunning() const { return sequenceRunning_; }
    // Whether any panel of the home is up (the return sequence waits for none).
    bool AnyPanelShowing() const;

    // The tip a customer leaves: the jar grows by the reward, up to MAX_COIN_TIP.
    static int TipAfter(int coinTip, int reward);
    // The first rank 1..9 whose threshold the product just completed crossed, or -1.
    static int RankJustReached(int currentLevel);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ConnectButtons();
    void MaybeShowDailyReward();
    void ReportRankAchievements();
    void LogLoadTime();
    void SetHomeChromeVisible(bool visible);
    void CheckTipTap();
    engine::Routine StartSequence();
    engine::Routine RequestNotificationPermission();
    engine::Routine RankUp();
    engine::Routine CustomerReaction();
    engine::Routine Tip();

    bool sequenceRunning_ = true;
    bool offerAfterSequence_ = false;
    static inline HomeUiController* instance_ = nullptr;
};

}  // namespace spindle
