#include "play/UIManager.h"

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "play/EvaluatingPanel.h"
#include "play/GameManager.h"
#include "play/NpcEvaluate.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/AudioManager.h"
#include "ui/SettingPanel.h"
#include "ui/SharedUIManager.h"

namespace spindle {

namespace {
// Skips unset refs, so callers can switch parts the scene has not supplied.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetButtonActive(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
std::string Step(int n) { return "step_" + std::to_string(n); }
AnalyticsManager::Parameter Str(const char* name, const std::string& v) { return {name, v}; }
}  // namespace

// Null is returned only for an empty list; an index out of range gives entry 0. The pointer leads
// into hiltDataList, so it must not be kept across a change to that list.
const UIManager::HiltData* UIManager::Hilt(int index) const {
    if (hiltDataList.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(hiltDataList.size())) return &hiltDataList[0];
    return &hiltDataList[static_cast<size_t>(index)];
}

void UIManager::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    instance_ = this;
    // The current level is not finished yet, so level 1 means 0 completed. InitProgressBar reads
    // this value and has to come after it.
    curCompletedObject = PrefManager::CurrentLevel() - 1;
    InitProgressBar();
    if (repairPatternAdsBtn) repairPatternAdsBtn->gameObject()->SetActive(false);
    engine::Ref<UIManager> self(this);
    // The inner lambda copies `self` and `fn`, because it runs long after the arguments of `bind`
    // are gone.
    auto bind = [&](const engine::Ref<engine::Button>& b, void (UIManager::*fn)()) {
        if (b)
            b->onClick.Add([self, fn] {
                if (auto* s = self.Get()) (s->*fn)();
            });
    };
    bind(settingBtn, &UIManager::OnSettingClicked);
    bind(nextStateButton, &UIManager::OnNextClicked);
    bind(resetStateButton, &UIManager::OnReplayClicked);
    bind(repairPatternAdsBtn, &UIManager::OnRepairClicked);
    // False until the first play has been logged; after that, later scene loads in the same
    // session skip the event.
    if (!Utility::IS_FIRST_PLAY_IN_SESSION) {
        Utility::IS_FIRST_PLAY_IN_SESSION = true;
        AnalyticsManager::LogEvent("tarn_first_play_in_session");
    }
}

void UIManager::Start() {
    if (auto* ads = AdsManager::Instance()) {
        ads->RequestInterAd();
        ads->RequestRewardAd();
        ads->RequestBannerAd();
        // Clears a banner left from before, so that only the one shown next is up.
        ads->HideAllBannerAds();
        ads->ShowBannerAd();
    }
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardPrompt,
                               {RankParameter(), Str("reward_id", "replay"), Str("screen_name", "ingame")});
}

void UIManager::OnDestroy() {
    if (auto* audio = AudioManager::Instance()) audio->StopSound();
    // The punch sequence loops without end, so it has to be stopped by its id before the button
    // goes away.
    engine::Tweens::KillById(punchRepairBtnSequenceTweenId, false);
    // A newer manager may already have taken the slot; only the current holder clears it.
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::InitProgressBar() {
    const int r = PrefManager::GetCurrentRankIndex();
    const int L = static_cast<int>(Utility::RANK_TITLES.size());
    // The end badge is the next rank, or the same one at the last rank, where the bar is simply
    // full.
    const int e = r == L - 1 ? r : r + 1;
    auto badge = [&](int i) -> std::shared_ptr<engine::Sprite> {
        // Null for a rank without a picture, in which case the image keeps what it had.
        return i >= 0 && i < static_cast<int>(rankImgs.size()) ? rankImgs[static_cast<size_t>(i)] : nullptr;
    };
    if (startRankImg && badge(r)) startRankImg->SetSprite(badge(r));
    if (endRankImg && badge(e)) endRankImg->SetSprite(badge(e));
    if (levelTitle) levelTitle->SetText(Utility::RANK_TITLES[static_cast<size_t>(r)]);
    if (r < e) {
        const float lo = static_cast<float>(Utility::RANK_THRESHOLD[static_cast<size_t>(r)]);
        const float hi = static_cast<float>(Utility::RANK_THRESHOLD[static_cast<size_t>(e)]);
        // Share of the way from this rank's threshold to the next. With thresholds of 10 and 20,
        // say, 14 completed levels fill (14 - 10) / (20 - 10) = 0.4. The two thresholds must
        // differ.
        progressFill = (static_cast<float>(curCompletedObject) - lo) / (hi - lo);
    } else {
        progressFill = 1.0f;
    }
    if (progressImg) progressImg->SetFillAmount(progressFill);
}

// Puts the HUD in its state before any stage: common controls on, turning and painting tools and
// everything of the evaluation off. The stage entered next turns on its own tools.
void UIManager::OnStartLevel() {
    SetActive(turningToolsGroup, false);
    SetActive(paintingToolPanel, false);
    SetButtonActive(nextStateButton, true);
    SetButtonActive(settingBtn, true);
    SetButtonActive(resetStateButton, true);
    SetActive(controllerBtnGroupObj, true);
    SetActive(levelProgressObj, true);
    if (evaluatingPanel) evaluatingPanel->gameObject()->SetActive(false);
    SetActive(npcEvaluateContainerObj, false);
}

void UIManager::EnterTurning() {
    SetActive(turningToolsGroup, true);
    EnableStateButtons(true);
}

void UIManager::ExitTurning() {
    SetActive(turningToolsGroup, false);
    EnableStateButtons(false);
    // The repair offer belongs to turning, so its timer and tween must not run on into the next
    // stage.
    DisableRepairPatternAdsButton();
}

void UIManager::EnterGrinding() {
    SetActive(spongeToolGroup, true);
    EnableStateButtons(true);
}

void UIManager::ExitGrinding() {
    SetActive(spongeToolGroup, false);
    EnableStateButtons(false);
}

void UIManager::EnterColorPainting() {
    SetActive(paintingToolPanel, true);
    EnableStateButtons(true);
}

void UIManager::ExitColorPainting() {
    SetActive(paintingToolPanel, false);
    EnableStateButtons(false);
}

void UIManager::EnableStateButtons(bool flag) {
    // The evaluating panel has its own next and reset buttons, which follow the HUD's pair.
    for (auto* b : {nextStateButton.Get(), resetStateButton.Get(), nextStateBtnInEvaluatingPanel.Get(),
                    resetStateBtnInEvaluatingPanel.Get()})
        if (b) b->SetInteractable(flag);
}

void UIManager::StartEvaluating(float accuracy) {
    // The handle is kept so that DisableAllNpcs can cancel the reaction while it is still waiting.
    ShowStatusOfCurNpcRoutine = StartRoutine(ShowStatusOfCurNpc(accuracy), "ShowStatusOfCurNpc");
    if (evaluatingPanel) {
        evaluatingPanel->gameObject()->SetActive(true);
        evaluatingPanel->StartEvaluating(accuracy);
    }
    SetActive(controllerBtnGroupObj, false);
}

void UIManager::ShowEvaluatingCustomers() {
    SetActive(npcEvaluateContainerObj, true);
    SetActive(controllerBtnGroupObj, false);
    SetButtonActive(settingBtn, false);
}

engine::Routine UIManager::ShowStatusOfCurNpc(float accuracy) {
    const int p = Utility::AccuracyPercent(accuracy);
    // Scores above 30 percent wait 1.6 seconds before the customer appears, lower ones 1 second.
    co_await engine::Seconds(p > 30 ? 1.6f : 1.0f);
    // Read after the wait, so the customer chosen at that moment is the one shown.
    const int chosen = Utility::CUR_NPC_OFFER_INDEX;
    // Turns the chosen customer on and the others off in one pass. An index outside the list
    // therefore hides them all, and the routine ends below.
    for (size_t i = 0; i < npcEvaluateSkeletonList.size(); ++i)
        if (auto* npc = npcEvaluateSkeletonList[i].Get()) npc->SetActive(static_cast<int>(i) == chosen);
    if (chosen < 0 || chosen >= static_cast<int>(npcEvaluateSkeletonList.size())) co_return;
    engine::GameObject* npc = npcEvaluateSkeletonList[static_cast<size_t>(chosen)].Get();
    if (!npc) co_return;
    // Up to 30 is "bad", 31 to 79 "good", and 80 or more "verygood".
    const char* anim = p <= 30 ? "bad" : (p <= 79 ? "good" : "verygood");
    if (auto* e = npc->GetComponent<NpcEvaluate>()) e->PlayReaction(anim);
}

void UIManager::DisableAllNpcs() {
    // The waiting routine goes first, or it would bring a customer back after they were all
    // hidden.
    if (ShowStatusOfCurNpcRoutine) StopRoutine(ShowStatusOfCurNpcRoutine);
    ShowStatusOfCurNpcRoutine = 0;
    for (auto& npc : npcEvaluateSkeletonList)
        if (npc) npc->SetActive(false);
}

void UIManager::SetActiveMediumBannerAd(bool isActive) {
    auto* ads = AdsManager::Instance();
    SetActive(levelProgressObj, !isActive);
    SetActive(coinContainerObj, !isActive);
    if (ads) ads->HideAllBannerAds();
    if (isActive && ads) {
        ads->RequestMediumBannerAd();
        // At the top, where the progress and coin groups it replaces were: at
        // the bottom it would cover the results' buttons.
        ads->ShowMediumBannerAd(platform::AdPosition::Top);
    }
}

void UIManager::UpdateMoney(int amount) {
    if (moneyText) moneyText->SetText(std::to_string(amount));
}

void UIManager::ShowRepairButton(std::function<void()> action) {
    // Kept until the next call replaces it; OnRepairClicked runs it once the reward is earned.
    repairPatternAction = std::move(action);
    if (repairPatternAdsBtn) repairPatternAdsBtn->gameObject()->SetActive(true);
}

bool UIManager::RepairButtonShown() const {
    return repairPatternAdsBtn && repairPatternAdsBtn->gameObject()->ActiveSelf();
}

void UIManager::PunchRepairButton() {
    if (!repairPatternAdsBtn) return;
    // Ends the earlier loop first, so repeated calls do not stack several punches on the button.
    engine::Tweens::KillById(punchRepairBtnSequenceTweenId, false);
    auto seq = engine::Tweens::NewSequence();
    // One round is a 0.2 second shake about z and a 2.5 second rest, so the button shakes every
    // 2.7 seconds.
    seq->Append(engine::Tweens::PunchRotation(repairPatternAdsBtn->transform(), {0, 0, 20}, 0.2f, 15, 1))
        .AppendInterval(2.5f);
    seq->SetLoops(-1).SetId(punchRepairBtnSequenceTweenId);
}

// Started under a shared name, by which DisableRepairPatternAdsButton can stop it early.
void UIManager::StartDisableRepairPatternAdsRoutine() { StartRoutine(DisableRepairAfterLiveTime(), kRepairRoutine); }

engine::Routine UIManager::DisableRepairAfterLiveTime() {
    co_await engine::Seconds(static_cast<float>(Utility::REPAIR_LIVE_TIME));
    DisableRepairPatternAdsButton();
}

void UIManager::DisableRepairPatternAdsButton() {
    // The timed routine calls this method too and is then stopping itself, so it must have no work
    // left after that call.
    StopRoutines(kRepairRoutine);
    engine::Tweens::KillById(punchRepairBtnSequenceTweenId, false);
    if (!repairPatternAdsBtn) return;
    repairPatternAdsBtn->gameObject()->SetActive(false);
    // A punch cut off midway can leave the button tilted; this sets it upright for the next
    // showing.
    repairPatternAdsBtn->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

int UIManager::StepNumber() const {
    auto* gm = GameManager::Instance();
    // Without a game manager the answer is 1, the step before turning, which is 2.
    return gm ? gm->CurrentStepNumber() : 1;
}

void UIManager::OnSettingClicked() {
    AudioManager::ButtonClick();
    if (auto* panel = SharedUIManager::Instance() ? SharedUIManager::SettingPanel() : nullptr) panel->Show(true);
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), Str("screen_name", Step(StepNumber())), Str("button_id", "setting")});
}

void UIManager::OnNextClicked() {
    // Taken before the stage changes and copied into the callback, so the event names the step the
    // player left: 3 logs "step_3" to "step_4", and 5 logs "step_5" to "home".
    const int n = StepNumber();
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), Str("screen_name", Step(n)), Str("button_id", "next")});
    AudioManager::ButtonClick();
    auto* ads = AdsManager::Instance();
    auto onShown = [n] {
        AnalyticsManager::LogEvent(
            "new_tarn_interstitial_impression",
            {RankParameter(), Str("ads_from", Step(n)), Str("ads_to", n == 5 ? std::string("home") : Step(n + 1))});
    };
    // The stage changes here, after the ad closes. The manager is looked up at that time, as the
    // scene may have changed meanwhile.
    auto onClosed = [] {
        if (auto* gm = GameManager::Instance()) gm->CreateOrChangeToNextState();
    };
    if (ads)
        ads->ShowInterAd(onShown, onClosed);
    else
        onClosed();
}

void UIManager::OnReplayClicked() {
    AudioManager::ButtonClick();
    const int n = StepNumber();
    if (auto* ads = AdsManager::Instance()) {
        // The first callback logs that the ad was shown; the second does the reset and logs the
        // reward as complete.
        ads->ShowRewardAd(
            [n] {
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardShow,
                                           {RankParameter(), Str("reward_id", "replay"), Str("screen_name", Step(n))});
            },
            [] {
                auto* gm = GameManager::Instance();
                if (gm) gm->ResetState();
                // Asked again after the reset, so the event carries the step the game is in by
                // then, not the one captured at the click.
                const int after = gm ? gm->CurrentStepNumber() : 1;
                AnalyticsManager::LogEvent(
                    AnalyticsManager::EventName::RewardComplete,
                    {RankParameter(), Str("reward_id", "replay"), Str("screen_name", Step(after))});
            });
    }
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), Str("screen_name", Step(n)), Str("button_id", "replay")});
}

void UIManager::OnRepairClicked() {
    AudioManager::ButtonClick();
    engine::Ref<UIManager> self(this);
    if (auto* ads = AdsManager::Instance()) {
        // "step_2" is fixed in these events because the repair button is taken away when turning
        // ends.
        ads->ShowRewardAd(
            [] {
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardShow,
                                           {RankParameter(), Str("reward_id", "repair"), Str("screen_name", "step_2")});
            },
            [self] {
                // The manager may be gone when the ad ends, or no action may be set; completion is
                // logged either way.
                if (auto* s = self.Get(); s && s->repairPatternAction) s->repairPatternAction();
                AnalyticsManager::LogEvent(AnalyticsManager::EventName::RewardComplete,
                                           {RankParameter(), Str("reward_id", "repair"), Str("screen_name", "step_2")});
            });
    }
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), Str("screen_name", "step_2"), Str("button_id", "repair")});
}

}  // namespace spindle
