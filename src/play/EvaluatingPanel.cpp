#include "play/EvaluatingPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "data/CoinManger.h"
#include "data/KeptPieceStore.h"
#include "data/ModelExporter.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "lathe/PatternController.h"
#include "lathe/PatternShape.h"
#include "play/FullCollectionPanel.h"
#include "play/GameManager.h"
#include "play/LevelEvents.h"
#include "play/PaintingController.h"
#include "play/UIManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/RatingPanel.h"
#include "ui/AudioManager.h"
#include "ui/SharedUIManager.h"
#include "ui/ShowHidable.h"
#include "ui/ToastMessage.h"

namespace spindle {

namespace {

// One name for starting and stopping, so a new evaluation can end a bar that is still filling.
constexpr const char* kBarRoutine = "AccuracyBar";

AnalyticsManager::Parameter Str(const char* name, const std::string& v) { return {name, v}; }
AnalyticsManager::Parameter Int(const char* name, int v) { return {name, static_cast<int64_t>(v)}; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    // Widgets are optional: an empty reference is skipped.
    if (go) go->SetActive(on);
}

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->SetInteractable(on);
}

std::string Percent(int p) { return std::to_string(p) + "%"; }

// Strictly greater, so a percent equal to the threshold is a fail.
bool Passed(int p) { return static_cast<float>(p) > Utility::ThresholdAccuracyInPercent; }

void LogSelect(const char* buttonId) {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), Str("screen_name", "step_5"), Str("button_id", buttonId)});
}

void LogReward(const char* event, const char* rewardId) {
    AnalyticsManager::LogEvent(event, {RankParameter(), Str("reward_id", rewardId), Str("screen_name", "step_5")});
}

void LogInterImpression(const char* to) {
    AnalyticsManager::LogEvent("new_tarn_interstitial_impression",
                               {RankParameter(), Str("ads_from", "step_5"), Str("ads_to", to)});
}

// Interstitials always end in `onClosed`; with no ads facade it runs at once.
void ShowInterAd(std::function<void()> onShown, std::function<void()> onClosed) {
    // Without the facade onShown is not called, so no impression is logged for an advert nobody
    // saw.
    if (auto* ads = AdsManager::Instance())
        ads->ShowInterAd(std::move(onShown), std::move(onClosed));
    else if (onClosed)
        onClosed();
}

// The words on the verdict ribbon.
const char* VerdictTitle(int p) {
    // Tested from the top down, so the first match wins: 80 gives EXCELLENT!, 79 gives GREAT
    // WORK!. The pass threshold plays no part here.
    if (p >= 100) return "PERFECT!";
    if (p >= 80) return "EXCELLENT!";
    if (p >= 60) return "GREAT WORK!";
    return "GOOD JOB!";
}

}  // namespace

void EvaluatingPanel::Awake() {
    // The listeners hold a checked reference instead of a bare pointer, so a click that arrives
    // after the panel is destroyed does nothing.
    engine::Ref<EvaluatingPanel> self(this);
    auto bind = [&](const engine::Ref<engine::Button>& b, void (EvaluatingPanel::*fn)()) {
        if (b)
            b->onClick.Add([self, fn] {
                if (auto* s = self.Get()) (s->*fn)();
            });
    };
    bind(resetBtn, &EvaluatingPanel::OnResetClicked);
    bind(nextBtn, &EvaluatingPanel::OnNextClicked);
    bind(claimBtn, &EvaluatingPanel::OnClaimClicked);
    bind(keepBtn, &EvaluatingPanel::OnKeepClicked);
    bind(rewardX3Btn, &EvaluatingPanel::OnRewardX3Clicked);
    group_ = gameObject()->GetComponent<engine::CanvasGroup>();
    // SetLocked works through this group, so one is added when the object has none.
    if (!group_) group_ = gameObject()->AddComponent<engine::CanvasGroup>();
}

void EvaluatingPanel::OnEnable() {
    // A new level's results: whatever the last one did is over.
    ++level_;
    busy_ = settled_ = wentHome_ = false;
    rewardLoading_ = rewardEnabled_ = false;
    SetLocked(false);
    canReciveTip = false;
    if (auto* ui = UIManager::Instance()) {
        if (ui->settingBtn) ui->settingBtn->gameObject()->SetActive(false);
        if (ui->resetStateButton) ui->resetStateButton->gameObject()->SetActive(false);
    }
    SetActive(accuracyPanel, true);
    SetActive(addCollectionPanel, false);
    SetActive(losePanel, false);
    SetActive(winPanel, false);
    if (resetBtn) resetBtn->gameObject()->SetActive(true);  // the keep page hid it last time
    EnableReceiveCoinButtons(false);
    // About half the time the two claim buttons trade places. The swap exchanges their current
    // positions, so it starts from whatever order the previous showing left.
    if (engine::Random::Range(0, 100) < 50 && claimBtn && rewardX3Btn) {
        engine::Transform* a = claimBtn->transform();
        engine::Transform* b = rewardX3Btn->transform();
        auto* ra = dynamic_cast<engine::RectTransform*>(a);
        auto* rb = dynamic_cast<engine::RectTransform*>(b);
        if (ra && rb && a->Parent() == b->Parent()) {
            // Siblings: the same swap, without asking an inactive layout for world positions.
            const engine::Vector2 pa = ra->AnchoredPosition();
            ra->SetAnchoredPosition(rb->AnchoredPosition());
            rb->SetAnchoredPosition(pa);
        } else {
            const engine::Vector3 pa = a->Position();
            a->SetPosition(b->Position());
            b->SetPosition(pa);
        }
    }
    if (balanceText) balanceText->SetText(std::to_string(PrefManager::Coin()));
    SetStars(0);
    LogReward(AnalyticsManager::EventName::RewardPrompt, "claimx3");
}

void EvaluatingPanel::OnDisable() {
    // Advert callbacks still on their way find a different level and do nothing.
    ++level_;
    busy_ = false;
}

void EvaluatingPanel::Update() {
    // Polled every frame once the reward buttons are open, because an advert can become ready or
    // run out at any moment. With no ads facade, ready stays false and the button stays off.
    if (!rewardLoading_ || !rewardX3Btn) return;
    auto* ads = AdsManager::Instance();
    const bool ready = ads && ads->CanShowRewardAd();
    rewardX3Btn->SetInteractable(rewardEnabled_ && ready);
    SetActive(rewardX3LoadingObj, rewardEnabled_ && !ready);
}

void EvaluatingPanel::StartEvaluating(float accuracy) {
    if (!std::isfinite(accuracy)) accuracy = 0;
    const int p = Utility::AccuracyPercent(accuracy);
    curAccuracyInPercent = p;
    if (Passed(p)) {
        SetActive(winPanel, true);
        EnableReceiveCoinButtons(false);
    } else {
        SetActive(losePanel, true);
    }
    if (static_cast<float>(p) >= Utility::ThresholdAccuracyInPercentToReceiveTip) canReciveTip = true;
    if (p >= 100)
        rewardCoin = Utility::CurRewardCoin;
    else if (!Passed(p))
        rewardCoin = 0;
    else
        rewardCoin = static_cast<int>(std::nearbyint(static_cast<float>(Utility::CurRewardCoin) * accuracy));
    if (verdictTitleText) verdictTitleText->SetText(VerdictTitle(p));
    // Next gives up the coins on a win; after a loss it simply goes on.
    if (engine::Text* label = engine::UiFactory::ButtonLabel(nextBtn.Get()))
        label->SetText(Passed(p) ? "NO THANKS" : "NEXT");
    if (keepPriceText) keepPriceText->SetText(std::to_string(static_cast<int64_t>(rewardCoin) * 90 / 100));
    if (rewardMoneyTextWinPanel) rewardMoneyTextWinPanel->SetText("0");
    if (accuracyProgressImgWinPanel) accuracyProgressImgWinPanel->SetFillAmount(0);
    StopRoutines(kBarRoutine);
    StartRoutine(AccuracyBar(accuracy), kBarRoutine);
}

engine::Routine EvaluatingPanel::AccuracyBar(float accuracy) {
    const engine::Ref<EvaluatingPanel> self(this);
    // Nothing to count up at 0 percent: the figures are set directly and the buttons open after a
    // short pause.
    if (curAccuracyInPercent == 0) {
        if (accuracyTextLosePanel) accuracyTextLosePanel->SetText("0%");
        if (accuracyTextWinPanel) accuracyTextWinPanel->SetText("0%");
        co_await engine::Seconds(0.25f);
        EnableReceiveCoinButtons(true);
        co_return;
    }
    float current = 0;
    while (current < accuracy) {
        // The step follows the frame time, so the filling speed does not depend on the frame rate.
        // The cap lies just above the target: for 0.8 it is 0.80001, which makes the loop
        // condition false and ends the count.
        current = std::min(current + FILL_SPEED * engine::Time::DeltaTime(), accuracy + 0.00001f);
        const int shown = Utility::AccuracyPercent(current);
        if (accuracyProgressImgWinPanel) accuracyProgressImgWinPanel->SetFillAmount(current);
        if (accuracyTextWinPanel) accuracyTextWinPanel->SetText(Percent(shown));
        if (accuracyTextLosePanel) accuracyTextLosePanel->SetText(Percent(shown));
        // The coins rise in proportion to the bar: with a reward of 40 and an accuracy of 0.8, a
        // bar at 0.4 shows 20. The division is defined because the loop runs only when the
        // accuracy is above 0.
        if (rewardMoneyTextWinPanel)
            rewardMoneyTextWinPanel->SetText(
                std::to_string(static_cast<int>(std::nearbyint(current * static_cast<float>(rewardCoin) / accuracy))));
        SetStars(shown);
        co_await engine::NextFrame();
    }
    // The bar overshoots by 0.00001, which can tip a half percent over
    // (0.305 would end on "31%" beside a fail): end on the verdict's own figure.
    if (accuracyTextWinPanel) accuracyTextWinPanel->SetText(Percent(curAccuracyInPercent));
    if (accuracyTextLosePanel) accuracyTextLosePanel->SetText(Percent(curAccuracyInPercent));
    if (rewardMoneyTextWinPanel) {
        rewardMoneyTextWinPanel->SetText(std::to_string(rewardCoin));
        engine::Tweens::PunchScale(rewardMoneyTextWinPanel->transform(), engine::Vector3(0.25f), 0.35f, 6, 0.8f);
    }
    // After a loss the win panel is hidden and this call changes nothing.
    EnableReceiveCoinButtons(true);
}

void EvaluatingPanel::SetStars(int percent) {
    // Bounded by both lists, so a scene with fewer or more stars than thresholds works.
    for (size_t i = 0; i < stars.size() && i < std::size(STAR_PERCENTS); ++i) {
        engine::Image* star = stars[i].Get();
        if (!star) continue;
        const bool lit = percent >= STAR_PERCENTS[i];
        // The star's own alpha remembers whether it was lit. SetStars runs on every frame of the
        // count, and this check makes the pop and the sound happen once, on the frame the
        // threshold is crossed.
        const bool wasLit = star->GetColor().a > 0.5f;
        star->SetColor(engine::Color::White().WithAlpha(lit ? 1.0f : 0.0f));
        if (lit && !wasLit) {
            // Starts oversized and settles to normal size within 0.3 seconds.
            star->transform()->SetLocalScale(engine::Vector3(1.6f));
            engine::Tweens::Scale(star->transform(), 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
            if (auto* audio = AudioManager::Instance()) audio->PlaySound(audio->collectedCoinSound, 0.3f);
        }
    }
}

void EvaluatingPanel::EnableReceiveCoinButtons(bool isEnable) {
    // On a loss this returns before the flags below are set, so Update stays idle as well.
    if (!winPanel || !winPanel->ActiveInHierarchy()) return;
    SetInteractable(claimBtn, isEnable);
    // The readiness indicator: from now on claim x3 stays off, with a
    // spinner, while no rewarded advert is ready (see Update).
    rewardLoading_ = rewardEnabled_ = isEnable;
    if (auto* ads = AdsManager::Instance(); isEnable && ads && !ads->CanShowRewardAd()) ads->RequestRewardAd();
    SetInteractable(rewardX3Btn, isEnable);
    // Applied at once, so the x3 button is not left enabled until the next frame when no advert is
    // ready.
    if (isEnable)
        Update();
    else
        SetActive(rewardX3LoadingObj, false);
}

void EvaluatingPanel::SetLocked(bool locked) {
    if (group_) group_->SetInteractable(!locked);
}

// Wraps an advert callback so that it runs only for the showing that created it. The level number
// is copied now and compared later: a callback made at level_ 4 finds 5 once the panel has been
// disabled, and does nothing. The reference covers a panel destroyed in the meantime. New advert
// callbacks that touch the panel should go through here.
std::function<void()> EvaluatingPanel::Guard(std::function<void(EvaluatingPanel&)> fn) {
    const engine::Ref<EvaluatingPanel> self(this);
    const uint64_t level = level_;
    return [self, level, fn = std::move(fn)] {
        EvaluatingPanel* s = self.Get();
        if (!s || s->level_ != level || !s->gameObject()->ActiveInHierarchy()) return;
        fn(*s);
    };
}

// Buttons.

void EvaluatingPanel::OnResetClicked() {
    if (Locked()) return;
    AudioManager::ButtonClick();
    // Locked before the advert is asked for, because ShowInterAd may run the closing callback
    // before it returns. Locking afterwards would overwrite the state that callback left behind.
    busy_ = true;
    SetLocked(true);
    ShowInterAd([] { LogInterImpression("step_2"); }, Guard([](EvaluatingPanel& s) {
                    if (s.settled_) return;
                    // Set directly instead of through Settle: a replay pays nothing, keeps the
                    // pattern and does not advance the level.
                    s.settled_ = true;
                    if (auto* gm = GameManager::Instance()) gm->ResetState();
                }));
    LogSelect("replay");
}

void EvaluatingPanel::OnNextClicked() {
    if (Locked()) return;
    AudioManager::ButtonClick();
    // A hidden accuracy panel means the keep page is showing. After a win the first press opens
    // that page and the second goes home; after a loss the first press already goes home.
    const bool onKeepPage = !accuracyPanel || !accuracyPanel->ActiveSelf();
    if (onKeepPage || !Passed(curAccuracyInPercent)) {
        busy_ = true;
        SetLocked(true);
        ShowInterAd([] { LogInterImpression("home"); }, Guard([](EvaluatingPanel& s) {
                        if (s.settled_) return;
                        Utility::IS_CLICKED_NEXT_AT_EVALUATING_PANEL = true;
                        s.Next();
                    }));
    } else {
        SetActive(accuracyPanel, false);
        SetActive(addCollectionPanel, true);
        if (resetBtn) resetBtn->gameObject()->SetActive(false);
        LogReward(AnalyticsManager::EventName::RewardPrompt, "add");
    }
    LogSelect("next");
}

void EvaluatingPanel::OnClaimClicked() {
    if (Locked()) return;
    AudioManager::ButtonClick();
    busy_ = true;
    SetLocked(true);
    // The payout waits until the advert has closed. Claim logs no earnings for factor 1, so this
    // callback does it.
    ShowInterAd([] { LogInterImpression("home"); }, Guard([](EvaluatingPanel& s) {
                    if (s.settled_) return;
                    Utility::IS_CLICKED_CLAIM_AT_EVALUATING_PANEL = true;
                    s.Claim(1);
                    if (s.canReciveTip) Utility::ShouldReceiveTip = true;
                    s.LogEventEarnVirtualCurrency(s.rewardCoin, "claim_step5");
                }));
    LogSelect("claim");
}

void EvaluatingPanel::OnRewardX3Clicked() {
    if (Locked()) return;
    AudioManager::ButtonClick();
    // Without an ads facade the click is only logged and the buttons stay usable. Otherwise the
    // coins are paid in the second callback, not when the advert appears.
    if (auto* ads = AdsManager::Instance()) {
        busy_ = true;
        SetLocked(true);
        ads->ShowRewardAd([] { LogReward(AnalyticsManager::EventName::RewardShow, "claimx3"); },
                          Guard([](EvaluatingPanel& s) {
                              if (s.settled_) return;
                              s.Claim(3);
                              Utility::IS_CLICKED_REWARD_X3_AT_EVALUATING_PANEL = true;
                              if (s.canReciveTip) Utility::ShouldReceiveTip = true;
                              LogReward(AnalyticsManager::EventName::RewardComplete, "claimx3");
                          }),
                          // Not watched to the end, or none to show: the buttons are as they were.
                          Guard([](EvaluatingPanel& s) {
                              if (s.settled_) return;
                              s.busy_ = false;
                              s.SetLocked(false);
                          }));
    }
    LogSelect("claimx3");
}

void EvaluatingPanel::OnKeepClicked() {
    if (Locked()) return;
    AudioManager::ButtonClick();
    if (ModelExporter::FindFreeSlot() < 0) {
        if (fullCollectionPanel) fullCollectionPanel->Show(true);
    } else if (auto* ads = AdsManager::Instance()) {
        busy_ = true;
        SetLocked(true);
        ads->ShowRewardAd([] { LogReward(AnalyticsManager::EventName::RewardShow, "add"); },
                          Guard([](EvaluatingPanel& s) {
                              if (s.settled_) return;
                              s.KeepObject();
                          }),
                          Guard([](EvaluatingPanel& s) {
                              if (s.settled_) return;
                              s.busy_ = false;
                              s.SetLocked(false);
                          }));
    }
    LogSelect("add");
}

// Sequences.

bool EvaluatingPanel::Settle() {
    // The gate shared by Next, Claim and KeepObject: the first caller gets true and goes on, later
    // ones get false and must stop. This is what prevents a second payout or a second level step.
    // The panel stays locked afterwards, although busy_ is cleared.
    if (settled_) return false;
    settled_ = true;
    busy_ = false;
    SetLocked(true);
    SetInteractable(resetBtn, false);
    SetInteractable(nextBtn, false);
    EnableReceiveCoinButtons(false);
    return true;
}

void EvaluatingPanel::Next() {
    if (!Settle()) return;
    PrefManager::Transaction tx;
    if (Passed(curAccuracyInPercent)) RemoveCurrentPattern();
    UpdateProductsCount();
    tx.Commit();
    wentHome_ = true;
    LoadSceneHome();
}

void EvaluatingPanel::Claim(int factor) {
    if (!Settle()) return;
    // The level, the pattern and the coins are one save: a death part-way
    // leaves either the level unpaid and unfinished or all of it.
    PrefManager::Transaction tx;
    if (Passed(curAccuracyInPercent)) {
        RemoveCurrentPattern();
        Utility::IS_HAPPY_NPC = true;
    }
    UpdateProductsCount();
    const int before = PrefManager::Coin();
    const int after = PrefManager::AddCoins(before, static_cast<int64_t>(factor) * rewardCoin);
    if (after != before) {
        PrefManager::SetCoin(after);
        if (auto* ui = UIManager::Instance()) ui->UpdateMoney(after);
    }
    tx.Commit();  // false: kept in memory and retried; the player is told
    FlyCoinsThenGoHome(after - before, before, after);
    if (factor == 3) LogEventEarnVirtualCurrency(after - before, "claimx3_step5");
}

void EvaluatingPanel::KeepObject() {
    // The slot is looked up again now: the advert took a while.
    const int slot = ModelExporter::FindFreeSlot();
    if (slot < 0) {
        if (fullCollectionPanel) fullCollectionPanel->Show(true);
        return;
    }
    if (settled_ || saving_) return;
    engine::GameObject* target = targetObj.Get();
    const auto* filter = target ? target->GetComponent<engine::MeshFilter>() : nullptr;
    auto* painting = target ? target->GetComponent<PaintingController>() : nullptr;
    if (!filter || !filter->sharedMesh || !painting || !painting->mainTexture) {
        KeepFailed("the piece is not ready");
        return;
    }
    // Both files first, into a staging folder; the texture comes back from
    // the GPU a few frames later.
    saving_ = true;
    const uint64_t level = level_;
    const engine::Ref<EvaluatingPanel> self(this);
    // The file keeps straight alpha; the layer is premultiplied.
    KeptPieceStore::Stage(*filter->sharedMesh, *painting->StraightCopy(),
                          [self, level, slot](bool ok, const std::string& error) {
                              EvaluatingPanel* s = self.Get();
                              if (!s || s->level_ != level) {
                                  KeptPieceStore::Discard();
                                  return;
                              }
                              s->FinishKeep(slot, ok, error);
                          });
}

void EvaluatingPanel::FinishKeep(int slot, bool staged, std::string error) {
    saving_ = false;
    if (settled_) {
        KeptPieceStore::Discard();
        return;
    }
    if (staged) {
        PrefManager::Transaction tx;
        UpdateProductsCount();
        PrefManager::SetKeptItemsCount(PrefManager::KeptItemsCount() + 1);
        RemoveCurrentPattern();
        PrefManager::SetCurKeptObjIndex(slot);
        PrefManager::SetItemCollectionPrice(slot, static_cast<int>(static_cast<int64_t>(rewardCoin) * 90 / 100));
        const PatternShape* pattern =
            PatternController::Instance() ? PatternController::Instance()->CurPatternShape() : PatternShape::Current;
        PrefManager::SetItemCollectionId(slot, pattern ? pattern->id : 0);
        // The piece goes onto the shelf first; the keep's saves follow it.
        if (KeptPieceStore::Place(slot, &error)) {
            Settle();
            Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL = true;
            if (tx.Commit()) KeptPieceStore::Placed(slot);
            FinishLevel();
            AnalyticsManager::LogEvent("tarn_add_collection", {RankParameter(), Str("item_id", LevelEvents::ItemId())});
            LogReward(AnalyticsManager::EventName::RewardComplete, "add");
            return;
        }
        tx.Rollback();
        // The pattern pools follow the saved lists again.
        if (auto* pc = PatternController::Instance()) pc->LoadData();
    }
    KeepFailed(error);
}

void EvaluatingPanel::KeepFailed(const std::string& why) {
    std::fprintf(stderr, "keep failed: %s\n", why.c_str());
    if (ToastMessage* toast = ToastMessage::Instance())
        toast->ShowToast("The piece could not be kept: " + why, std::nullopt, 28, 3.0f);
    // Not kept: the other buttons are there again.
    busy_ = false;
    SetLocked(false);
}

void EvaluatingPanel::UpdateProductsCount() {
    // Runs once for each settled outcome, pass or fail. It has to come before LoadSceneHome, which
    // compares the advanced number.
    PrefManager::SetCurrentLevel(PrefManager::CurrentLevel() + 1);
    if (!ProductCompleted.Empty()) ProductCompleted.Invoke(1, curAccuracyInPercent);
}

void EvaluatingPanel::RemoveCurrentPattern() const {
    if (auto* pc = PatternController::Instance()) pc->RemovePattern(PatternShape::Current);
}

void EvaluatingPanel::FlyCoinsThenGoHome(int paid, int oldBalance, int newBalance) {
    CoinManger* coins = coinManger.Get();
    // With nothing paid, or a part of the animation absent, the final balance is shown and the
    // level ends at once.
    if (paid <= 0 || !coins || !balanceCoinIcon || !rewardMoneyTextWinPanel) {
        if (balanceText) balanceText->SetText(std::to_string(newBalance));
        FinishLevel();
        return;
    }
    const engine::Ref<EvaluatingPanel> self(this);
    const engine::Ref<engine::Text> balance = balanceText;
    const float span = coins->maxDuration;
    // Counts the balance text up while the coins fly. The callback checks the text by itself,
    // since the tween may outlive the panel.
    engine::Tweens::Float(static_cast<float>(oldBalance), static_cast<float>(newBalance), span, [balance](float v) {
        if (engine::Text* t = balance.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(v))));
    })->SetDelay(coins->minDuration * 0.5f);
    auto home = [self] {
        if (auto* s = self.Get()) s->FinishLevel();
    };
    engine::Transform* from = rewardCoinIcon ? rewardCoinIcon.Get() : rewardMoneyTextWinPanel->transform();
    // The number of coins flown is capped, and is never more than the amount paid: a payout of 3
    // flies at most 3.
    coins->Animate(from->Position(), balanceCoinIcon->Position(), std::min(FLYING_COINS, paid), home);
    // Goes on even if the flight is cut short.
    engine::Tweens::DelayedCall(span + 0.75f, home);
}

void EvaluatingPanel::FinishLevel() {
    if (wentHome_) return;
    wentHome_ = true;
    // The end of the step is logged after the load has been asked for, and once only, thanks to
    // the flag above.
    LoadSceneHome();
    LogEventEndStep5();
}

void EvaluatingPanel::LoadSceneHome() {
    if (auto* ui = UIManager::Instance()) ui->SetActiveMediumBannerAd(false);
    Utility::START_TIME_LOADING_EVENT_STEP_5 = engine::Time::RealtimeSinceStartup();
    if (PrefManager::CurrentLevel() == static_cast<int64_t>(Utility::LEVEL_SHOW_RATE_PANEL) + 1 && ShowRatingPanel())
        return;
    LoadHomeScene();
}

bool EvaluatingPanel::ShowRatingPanel() {
    auto* shared = SharedUIManager::Instance();
    if (!shared || !shared->ratingPanel) return false;
    // Builds without a home scene start the next level instead.
    RatingPanel::homeFallback = [] { LoadHomeScene(); };
    shared->ratingPanel->Show(true);
    return true;
}

void EvaluatingPanel::LoadHomeScene() {
    Utility::START_TIME_LOADING_EVENT_STEP_5 = engine::Time::RealtimeSinceStartup();
    if (auto* ads = AdsManager::Instance()) ads->RequestCollapsibleBannerAd();
    Utility::LoadScene("Home", true, 1);
}

// Events.

void EvaluatingPanel::LogEventEndStep5() const {
    const int p = curAccuracyInPercent;
    // The fail test comes first, and 100 percent is told apart only among passes.
    const char* type = !Passed(p) ? "Fail" : (p >= 100 ? "Excellence" : "Complete");
    LevelEvents::LogLevelEnd("step_5", type, p,
                             engine::Time::RealtimeSinceStartup() - Utility::START_TIME_IN_SECONDS_STEP_5);
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView,
                               {{AnalyticsManager::ParamName::ScreenName, std::string("step_5")}});
}

void EvaluatingPanel::LogEventEarnVirtualCurrency(int earnCoin, const std::string& earnPosition) const {
    // The offer is the level's full reward and earn_value is what this claim brought, so the two
    // differ with the accuracy and the factor. A claim worth 0 coins is logged too.
    AnalyticsManager::LogEvent(
        "tarn_earn_virtual_currency",
        {RankParameter(), Str("offer_type", LevelEvents::OfferType()), Int("offer_value", Utility::CurRewardCoin),
         Int("accuracy", curAccuracyInPercent), Int("earn_value", earnCoin), Str("earn_position", earnPosition),
         Str("screen_name", "ingame")});
}

}  // namespace spindle
