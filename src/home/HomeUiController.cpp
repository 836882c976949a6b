#include "home/HomeUiController.h"

#include <algorithm>
#include <string>

#include "data/CoinManger.h"
#include "data/DataManager.h"
#include "data/DateTime.h"
#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/OfferPanel.h"
#include "platform/games/GamesService.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/WorkshopDecor.h"
#include "ui/AudioManager.h"
#include "ui/SettingPanel.h"
#include "ui/SharedUIManager.h"
#include "ui/ShowHidable.h"

namespace spindle {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Show(const engine::Ref<ShowHidable>& panel) {
    if (panel) panel->Show(true);
}

void Click() { AudioManager::ButtonClick(); }

void LogSelect(const char* buttonId) {
    AnalyticsManager::LogEvent(
        AnalyticsManager::EventName::SelectContent,
        {RankParameter(), {"screen_name", std::string("home")}, {"button_id", std::string(buttonId)}});
}

}  // namespace

// ---- Getters ----------------------------------------------------------------

engine::Button* HomeUiController::SettingBtn() const { return settingBtn.Get(); }
ShowHidable* HomeUiController::ClaimItemShopConfirmationPanel() const { return claimItemShopConfirmationPanel.Get(); }
ShowHidable* HomeUiController::LeaderboardPanel() const { return leaderboardPanel.Get(); }
ShowHidable* HomeUiController::PurchaseConfirmationPanel() const { return purchaseConfirmationPanel.Get(); }
ShowHidable* HomeUiController::NotEnoughCoinPanel() const { return notEnoughCoinPanel.Get(); }
engine::GameObject* HomeUiController::NpcContainerObj() const { return npcContainerObj.Get(); }
engine::GameObject* HomeUiController::BottomNavObj() const { return bottomNavObj.Get(); }
engine::Text* HomeUiController::CoinTxt() const { return txtCoin.Get(); }
CoinManger* HomeUiController::CoinManager() const { return coinManger.Get(); }
engine::GameObject* HomeUiController::CollectionSellPanel() const { return collectionSellPanelObj.Get(); }

// ---- Rules ------------------------------------------------------------------

int HomeUiController::TipAfter(int coinTip, int reward) {
    const long long sum = static_cast<long long>(coinTip) + reward;
    return static_cast<int>(std::clamp<long long>(sum, 0, Utility::MAX_COIN_TIP));
}

int HomeUiController::RankJustReached(int currentLevel) {
    for (int i = 1; i <= 9; ++i)
        if (currentLevel == Utility::RANK_THRESHOLD[static_cast<size_t>(i)] + 1) return i;
    return -1;
}

// ---- Creation ---------------------------------------------------------------

void HomeUiController::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    instance_ = this;
    UpdateCoinText();
    SetActive(collectionObj, false);
    EnableCollection(false);
    if (hideNewItemEffects) hideNewItemEffects();
    if (settingBtn) settingBtn->gameObject()->SetActive(true);
    SetActive(nativeAdObj, DataManager::HasTutorialsDone());
    InitRankRewardPanel();
    SetStateForTip();
    MaybeShowDailyReward();
    ConnectButtons();
    ReportRankAchievements();
    LogLoadTime();
    Utility::IS_FROM_SPLASH_SCENE = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBackgroundMusic();
}

void HomeUiController::MaybeShowDailyReward() {
    const DateTime last = PrefManager::GetDate(PrefManager::KEY_RECEIVE_DAILY_REWARD_DATE, DateTime::Yesterday());
    const int day = PrefManager::CurDayReceivedDailyReward();
    const bool dayPassed = DateTime::CalendarDaysBetween(last, DateTime::Today()) >= 1;
    if (!Utility::IS_FIRST_TIME && Utility::IS_FROM_SPLASH_SCENE && day <= 7 && dayPassed && dailyRewardPanel)
        dailyRewardPanel->Show(true);
    else if (Utility::IS_FROM_SPLASH_SCENE)
        ShowTutorials();
}

void HomeUiController::ConnectButtons() {
    auto on = [this](const engine::Ref<engine::Button>& b, void (HomeUiController::*fn)()) {
        if (!b) return;
        engine::Ref<HomeUiController> self(this);
        b->onClick.Add([self, fn] {
            if (HomeUiController* h = self.Get()) (h->*fn)();
        });
    };
    on(settingBtn, &HomeUiController::OnClickSetting);
    on(shopBtn, &HomeUiController::OnClickShop);
    on(collectionBtn, &HomeUiController::OnClickCollection);
    on(playBtn, &HomeUiController::OnClickPlay);
    on(hiltShopBtn, &HomeUiController::OnClickHiltShop);
    on(rankRewardBtn, &HomeUiController::OnClickRankReward);
    on(missionBtn, &HomeUiController::OnClickMission);
    on(leaderboardBtn, &HomeUiController::OnClickLeaderboard);
}

void HomeUiController::ReportRankAchievements() {
    const int rank = std::min(PrefManager::GetCurrentRankIndex(), 9);
    auto& games = platform::GamesService::Get();
    for (int i = 1; i <= rank; ++i)
        games.ReportProgress(GamesServiceIds::ACHIEVEMENT_IDS[static_cast<size_t>(i)], 100.0, [](bool) {});
}

void HomeUiController::LogLoadTime() {
    const float now = engine::Time::RealtimeSinceStartup();
    const bool fromSplash = Utility::IS_FROM_SPLASH_SCENE;
    const float since =
        fromSplash ? Utility::START_TIME_LOADING_EVENT_SPLASH : Utility::START_TIME_LOADING_EVENT_STEP_5;
    AnalyticsManager::LogEvent("tarn_load_time", {{"from_screen", std::string(fromSplash ? "app_open" : "step_5")},
                                                  {"to_screen", std::string(fromSplash ? "home" : "step_1")},
                                                  {"time", static_cast<double>(now - since)}});
}

void HomeUiController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    if (AudioManager* audio = AudioManager::Instance()) audio->StopBackgroundMusic();
}

// ---- Panels -----------------------------------------------------------------

void HomeUiController::UpdateCoinText() {
    if (txtCoin) txtCoin->SetText(NumberText::FormatInt(PrefManager::Coin()));
}

void HomeUiController::SetHomeChromeVisible(bool visible) {
    SetActive(bottomNavObj, visible);
    SetActive(tipContainerObj, visible);
    if (settingBtn) settingBtn->gameObject()->SetActive(visible);
    SetNativeAdVisible(visible);
}

void HomeUiController::SetNativeAdVisible(bool visible) {
    // Never over a customer at the counter.
    SetActive(nativeAdObj, visible && DataManager::HasTutorialsDone());
}

void HomeUiController::ShowOffer() {
    Utility::START_TIME_IN_SECONDS_STEP_1 = std::round(engine::Time::RealtimeSinceStartup());
    if (offerPanel) offerPanel->ShowPanel();
    SetActive(npcContainerObj, true);
    SetHomeChromeVisible(false);
    if (shopPanel && shopPanel->Showing()) shopPanel->Hide(false);
    AnalyticsManager::LogEvent("tarn_level_start", {RankParameter(), {"start", std::string("start")}});
}

void HomeUiController::HideOffer() {
    SetActive(npcContainerObj, false);
    SetHomeChromeVisible(true);
    ShowTutorials();
}

void HomeUiController::ShowShop() {
    SetHomeChromeVisible(false);
    Show(shopPanel);
}

void HomeUiController::CloseShop() { SetHomeChromeVisible(true); }

void HomeUiController::EnableCollection(bool on) {
    SetActive(collectionPanelObj, on);
    SetActive(collectionSellPanelObj, on);
}

void HomeUiController::EnableHiltShopPanel(bool on, bool animated) {
    if (!hiltShopPanel) return;
    if (on)
        hiltShopPanel->Show(animated);
    else
        hiltShopPanel->Hide(animated);
}

void HomeUiController::ShowTutorials() {
    if (showTutorials) showTutorials();
}

void HomeUiController::InitRankRewardPanel() {
    const int r = PrefManager::GetCurrentRankIndex();
    const size_t ri = static_cast<size_t>(r);
    const int last = static_cast<int>(Utility::RANK_THRESHOLD.size()) - 1;
    if (curRankImg && ri < rankSprites.size()) curRankImg->SetSprite(rankSprites[ri]);
    if (rankRewardImg && ri < rankRewardsData.size()) rankRewardImg->SetSprite(rankRewardsData[ri].rewardEnableSprite);
    if (curRankTxt) {
        std::string title = Utility::RANK_TITLES[ri];
        std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
        curRankTxt->SetText(title);
    }
    std::string message = Utility::RANK_MESSAGES[ri];
    if (r >= last) {
        if (progressRankImg) progressRankImg->SetFillAmount(1.0f);
    } else {
        const int level = PrefManager::CurrentLevel();
        const int from = Utility::RANK_THRESHOLD[ri], to = Utility::RANK_THRESHOLD[ri + 1];
        if (progressRankImg)
            progressRankImg->SetFillAmount(static_cast<float>(level - from - 1) / static_cast<float>(to - from));
        const size_t at = message.find("{0}");
        if (at != std::string::npos) message.replace(at, 3, NumberText::FormatInt(to - level + 1));
    }
    if (missionTxt) missionTxt->SetText(message);
}

void HomeUiController::UpdateJarFill() {
    if (!tipSkeletonAnim) return;
    // The glass shows how full the jar is: under a third, under two thirds, above.
    const int tip3 = PrefManager::CoinTip() * 3;
    tipSkeletonAnim->SetSkin(tip3 < Utility::MAX_COIN_TIP       ? "empty"
                             : tip3 < Utility::MAX_COIN_TIP * 2 ? "half"
                                                                : "full");
}

void HomeUiController::SetStateForTip() {
    if (!tipSkeletonAnim) return;
    UpdateJarFill();
    tipSkeletonAnim->SetAnimation(PrefManager::CoinTip() == Utility::MAX_COIN_TIP ? "shake" : "idle", true);
}

void HomeUiController::SetNormalStateForTip() {
    if (tipSkeletonAnim) tipSkeletonAnim->SetAnimation("idle", true);
}

bool HomeUiController::AnyPanelShowing() const {
    for (const auto* p :
         {&dailyRewardPanel, &tipPanel, &rankRewardPanel, &rankUpPanel, &shopPanel, &hiltShopPanel, &missionPanel,
          &leaderboardPanel, &claimItemShopConfirmationPanel, &purchaseConfirmationPanel, &notEnoughCoinPanel})
        if (*p && (*p)->Showing()) return true;
    return false;
}

// ---- Buttons ----------------------------------------------------------------

void HomeUiController::OnClickSetting() {
    Click();
    if (SharedUIManager* shared = SharedUIManager::Instance())
        if (SettingPanel* settings = shared->settingPanel.Get()) settings->Show(true);
}

void HomeUiController::OnClickShop() {
    Click();
    if (Utility::IS_SHOWING_SHOP_TUTORIAL && hideShopTutorialPointer) hideShopTutorialPointer();
    ShowShop();
    LogSelect("shop");
}

void HomeUiController::OnClickCollection() {
    Click();
    EnableCollection(true);
    LogSelect("collection");
}

void HomeUiController::OnClickPlay() {
    Click();
    ShowOffer();
    LogSelect("play");
}

void HomeUiController::OnClickHiltShop() {
    Click();
    if (Utility::IS_SHOWING_HILT_TUTORIAL && hideHiltTutorialPointer) hideHiltTutorialPointer();
    EnableHiltShopPanel(true, true);
    LogSelect("buy_skin");
}

void HomeUiController::OnClickRankReward() {
    Click();
    Show(rankRewardPanel);
    LogSelect("ranking");
}

void HomeUiController::OnClickMission() {
    Click();
    if (Utility::IS_SHOWING_MISSION_TUTORIAL && hideMissionTutorialPointer) hideMissionTutorialPointer();
    Show(missionPanel);
    LogSelect("mission");
}

void HomeUiController::OnClickLeaderboard() {
    Click();
    Show(leaderboardPanel);
    LogSelect("leader_board");
}

void HomeUiController::OnClickTip() {
    Click();
    Show(tipPanel);
    LogSelect("tips");
}

// ---- The jar ----------------------------------------------------------------

void HomeUiController::Update() { CheckTipTap(); }

void HomeUiController::CheckTipTap() {
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase != engine::TouchPhase::Ended) continue;
        // Anything of the interface over the jar (a panel, a button) takes the tap.
        if (engine::EventSystem::RaycastTop(t.position)) continue;
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) continue;
        const engine::Vector3 world = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
        if (hit && hit->gameObject()->CompareTag(TAG_TIP)) OnClickTip();
    }
}

}  // namespace spindle
