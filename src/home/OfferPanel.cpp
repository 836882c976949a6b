#include "home/OfferPanel.h"

#include <string>

#include "data/NumberText.h"
#include "data/Utility.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/HomeUiController.h"
#include "home/PatternPreview.h"
#include "lathe/PatternController.h"
#include "lathe/PatternShape.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/AudioManager.h"

namespace spindle {

namespace {

constexpr float kComeInSeconds = 0.3f;
constexpr int kOutlineWidth = 512, kOutlineHeight = 256;

using Param = AnalyticsManager::Parameter;

Param Str(const char* name, const std::string& v) { return {name, v}; }

void LogStep1Select(const std::string& buttonId) {
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::SelectContent,
                               {RankParameter(), Str("screen_name", "step_1"), Str("button_id", buttonId)});
}

void LogReward(const char* event) {
    AnalyticsManager::LogEvent(event, {RankParameter(), Str("reward_id", "n4_accept"), Str("screen_name", "step_1")});
}

// Built by appending: GCC 12 warns falsely on "literal" + std::string.
std::string Plus(int coins) {
    std::string s = "+";
    s += NumberText::FormatInt(coins);
    return s;
}

// "n<k><suffix>", the button ids of the order cards.
std::string OrderButton(int k, const char* suffix) {
    std::string s = "n";
    s += std::to_string(k);
    s += suffix;
    return s;
}

}  // namespace

void OfferPanel::Awake() {
    PatternController* patterns = PatternController::Instance();
    if (patterns) {
        curPatterns = patterns->GetRandomNormalPatterns(NORMAL_PATTERNS_COUNT);
        curPatterns.push_back(patterns->GetRandomVipPattern());
    }
    outlines_.assign(curPatterns.size(), nullptr);
    if (auto* rt = normalOfferContainerObj ? normalOfferContainerObj->GetComponent<engine::RectTransform>() : nullptr)
        normalCardRest_ = rt->AnchoredPosition();
    if (auto* rt = bestOfferContainerObj ? bestOfferContainerObj->GetComponent<engine::RectTransform>() : nullptr)
        bestCardRest_ = rt->AnchoredPosition();
    engine::Ref<OfferPanel> self(this);
    auto on = [self](const engine::Ref<engine::Button>& b, void (OfferPanel::*fn)()) {
        if (!b) return;
        b->onClick.Add([self, fn] {
            if (OfferPanel* p = self.Get()) (p->*fn)();
        });
    };
    on(nextOfferNormalBtn, &OfferPanel::OnClickNext);
    on(nextOfferBestBtn, &OfferPanel::OnClickNext);
    on(closeNormalOfferBtn, &OfferPanel::OnClickClose);
    on(closeBestOfferBtn, &OfferPanel::OnClickClose);
    on(acceptNormalOfferBtn, &OfferPanel::OnClickAcceptNormal);
    on(acceptBestOfferBtn, &OfferPanel::OnClickAcceptBest);
}

void OfferPanel::Start() { Begin(); }

void OfferPanel::Begin() {
    if (begun_) return;
    begun_ = true;
    REWARD_COINS[BEST_OFFER_INDEX] = engine::Random::Range(BEST_REWARD_MIN, BEST_REWARD_MAX + 1);
    if (rewardCoinBestOfferTxt) rewardCoinBestOfferTxt->SetText(Plus(REWARD_COINS[BEST_OFFER_INDEX]));
    if (Utility::BEST_OFFER_CASE == 1 && nextOfferBestBtn) nextOfferBestBtn->gameObject()->SetActive(false);
}

void OfferPanel::ShowPanel() {
    Show(false);
    Begin();
    StopRoutines("CustomerChange");
    changing_ = false;
    if (normalOfferContainerObj) normalOfferContainerObj->SetActive(false);
    if (bestOfferContainerObj) bestOfferContainerObj->SetActive(false);
    curOfferIndex = 0;
    UpdateReward();
    UpdatePattern();
    ShowNewOffer();
    LogReward(AnalyticsManager::EventName::RewardPrompt);
}

void OfferPanel::UpdateReward() {
    const int r = REWARD_COINS[static_cast<size_t>(curOfferIndex)];
    if (curOfferIndex < NORMAL_PATTERNS_COUNT && rewardCoinNormalOfferTxt) rewardCoinNormalOfferTxt->SetText(Plus(r));
    Utility::CurRewardCoin = r;
}

void OfferPanel::UpdatePattern() {
    const size_t i = static_cast<size_t>(curOfferIndex);
    PatternShape* shape = i < curPatterns.size() ? curPatterns[i] : nullptr;
    if (PatternController* patterns = PatternController::Instance()) patterns->SetCurPatternShape(shape);
    if (!shape) return;
    // Each order's picture is drawn once and kept for the visit.
    if (!outlines_[i]) outlines_[i] = PatternPreview::Sprite(*shape, kOutlineWidth, kOutlineHeight);
    outline_ = outlines_[i];
    if (patternImg) patternImg->SetSprite(outline_);
}

void OfferPanel::ChooseCustomer() {
    HomeUiController* home = HomeUiController::Instance();
    if (!home || home->npcOfferList.empty()) return;
    const auto& npcs = home->npcOfferList;
    if (restPositions_.size() != npcs.size()) {
        restPositions_.clear();
        restScales_.clear();
        for (const auto& n : npcs) {
            restPositions_.push_back(n ? n->transform()->LocalPosition() : engine::Vector3(0));
            restScales_.push_back(n ? n->transform()->LocalScale() : engine::Vector3(1));
        }
    }
    const int count = static_cast<int>(npcs.size());
    int index = engine::Random::Range(0, count);
    while (curNpcObj && count > 1 && npcs[static_cast<size_t>(index)].Get() == curNpcObj.Get())
        index = engine::Random::Range(0, count);
    Utility::CUR_NPC_OFFER_INDEX = index;
    for (int k = 0; k < count; ++k)
        if (npcs[static_cast<size_t>(k)]) npcs[static_cast<size_t>(k)]->gameObject()->SetActive(k == index);
    curNpcObj = npcs[static_cast<size_t>(index)];
}

void OfferPanel::BringIn(engine::Transform* t, engine::Vector3 offset, engine::Vector3 scale) {
    const engine::Vector3 rest = t->LocalPosition();
    engine::Tweens::Kill(t);
    t->SetLocalPosition(rest + offset);
    t->SetLocalScale(engine::Vector3(0));
    engine::Tweens::LocalMove(t, rest, kComeInSeconds);
    engine::Tweens::Scale(t, scale, kComeInSeconds);
}

void OfferPanel::ShowNewOffer() {
    if (patternConatainerObj) patternConatainerObj->SetActive(true);
    ChooseCustomer();
    if (engine::SkeletonAnimation* npc = curNpcObj.Get()) {
        npc->gameObject()->SetActive(true);
        npc->SetAnimation("talk", true);
        const size_t i = static_cast<size_t>(Utility::CUR_NPC_OFFER_INDEX);
        engine::Transform* t = npc->transform();
        engine::Tweens::Kill(t);
        t->SetLocalPosition(restPositions_[i]);
        BringIn(t, {3, -1, 0}, restScales_[i]);
    }
    const bool best = curOfferIndex == BEST_OFFER_INDEX;
    engine::GameObject* card = (best ? bestOfferContainerObj : normalOfferContainerObj).Get();
    auto* rt = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    card->SetActive(true);
    // Canvas units: the workshop picture is 192 of them per world unit.
    const engine::Vector2 rest = best ? bestCardRest_ : normalCardRest_;
    const engine::Vector2 from = rest + engine::Vector2(-4 * 192.0f, -4 * 192.0f);
    engine::Ref<engine::RectTransform> ref(rt);
    engine::Tweens::Kill(rt);
    rt->SetAnchoredPosition(from);
    rt->transform()->SetLocalScale(engine::Vector3(0));
    engine::Tweens::Float(0, 1, kComeInSeconds, [ref, from, rest](float k) {
        if (engine::RectTransform* r = ref.Get()) {
            r->SetAnchoredPosition(from + (rest - from) * k);
            r->transform()->SetLocalScale(engine::Vector3(k, k, 1));
        }
    })->SetTarget(rt);
}

void OfferPanel::OnClickNext() {
    if (changing_) return;
    AudioManager::ButtonClick();
    curOfferIndex = (curOfferIndex + 1) % 4;
    UpdateReward();
    UpdatePattern();
    StartRoutine(ChangeCustomer(), "CustomerChange");
    const int left = curOfferIndex == 0 ? 4 : curOfferIndex;
    LogStep1Select(OrderButton(left, "_next"));
}

engine::Routine OfferPanel::ChangeCustomer() {
    changing_ = true;
    if (normalOfferContainerObj) normalOfferContainerObj->SetActive(false);
    if (bestOfferContainerObj) bestOfferContainerObj->SetActive(false);
    if (patternConatainerObj) patternConatainerObj->SetActive(false);
    engine::SkeletonAnimation* npc = curNpcObj.Get();
    if (npc) npc->SetAnimation("sad", true);
    co_await engine::Seconds(0.6f);
    if ((npc = curNpcObj.Get()))
        if (npc->SetAnimation("surfing", false))
            if (engine::TrackEntry* entry = npc->State().GetCurrent(0)) entry->SetTimeScale(1.7f);
    co_await engine::Seconds(0.8f);
    changing_ = false;
    ShowNewOffer();
}

void OfferPanel::OnClickClose() {
    AudioManager::ButtonClick();
    StopRoutines("CustomerChange");
    changing_ = false;
    Hide(false);
    if (HomeUiController* home = HomeUiController::Instance()) home->HideOffer();
    LogStep1Select(OrderButton(curOfferIndex + 1, "_x"));
}

void OfferPanel::StartLevel(const char* offerType) {
    Utility::LoadScene("PlayScene", true, 1.0f);
    const size_t i = static_cast<size_t>(curOfferIndex);
    const int id = i < curPatterns.size() && curPatterns[i] ? curPatterns[i]->id : 0;
    const double seconds = engine::Time::RealtimeSinceStartup() - Utility::START_TIME_IN_SECONDS_STEP_1;
    AnalyticsManager::LogEvent(
        "tarn_level_end",
        {RankParameter(), Str("step_name", "step_1"), Str("item_id", std::to_string(id)), Str("offer_type", offerType),
         Str("accuracy_type", "null"), Param{"accuracy_value", int64_t{0}}, Param{"time", seconds}});
}

void OfferPanel::OnClickAcceptNormal() {
    if (changing_) return;
    AudioManager::ButtonClick();
    Utility::IS_USING_NORMAL_PATTERN = true;
    StartLevel("normal");
    LogStep1Select(OrderButton(curOfferIndex + 1, "_accept"));
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView, {Str("screen_name", "step_1")});
}

void OfferPanel::OnClickAcceptBest() {
    if (changing_) return;
    AudioManager::ButtonClick();
    LogStep1Select("n4_accept");
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<OfferPanel> self(this);
    ads->ShowRewardAd([] { LogReward(AnalyticsManager::EventName::RewardShow); },
                      [self] {
                          OfferPanel* p = self.Get();
                          // The reward arrives after the player left the order: nothing to start.
                          if (!p || !p->Showing() || p->curOfferIndex != BEST_OFFER_INDEX) return;
                          Utility::IS_USING_NORMAL_PATTERN = false;
                          p->StartLevel("best_offer");
                          AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView,
                                                     {Str("screen_name", "step_1")});
                          LogReward(AnalyticsManager::EventName::RewardComplete);
                      });
}

}  // namespace spindle
