#include "home/TipPanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/CoinManger.h"
#include "data/NumberText.h"
#include "data/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "home/TipJarRules.h"
#include "play/ResultsWidgets.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LoadingRewardAd.h"
#include "ui/AudioManager.h"
#include "ui/PanelAnimations.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;
namespace W = ResultsWidgets;

namespace {

void Log(const char* event, const char* idName, const char* id) {
    AnalyticsManager::LogEvent(event,
                               {RankParameter(), {idName, std::string(id)}, {"screen_name", std::string("tips")}});
}

std::string Progress(const std::string& amount) { return amount + "/" + std::to_string(Utility::MAX_COIN_TIP); }

}  // namespace

TipPanel* TipPanel::Build(engine::Transform* canvasParent, CoinManger* coins, engine::Text* balance) {
    engine::GameObject* root = W::Layer(canvasParent, "TipPanel");
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<TipPanel>();
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(PanelAnimations::Fade());
    panel->anim = anim;
    panel->coinManager = coins;
    panel->coinTxt = balance;

    engine::RectTransform* card = W::Modal(root->transform(), "TIPS JAR", {900, 1180});
    engine::Image* jar = W::Icon(card, "home/tips_jar_full", {420, 460});
    UiFactory::Rect(jar)->Place({0.5f, 1}, {0, -130}, {420, 460});
    panel->jarImg = jar;
    engine::Text* hint = W::Body(card, "Happy customers leave tips.\nA full jar opens for 1000 coins!", 40, {800, 130});
    UiFactory::Rect(hint)->Place({0.5f, 1}, {0, -610}, {800, 130});

    engine::Image* frame = UiFactory::CreateImage(card, "ProgressFrame", "progress_frame", {720, 84});
    UiFactory::Rect(frame)->Place({0.5f, 1}, {0, -770}, {720, 84});
    engine::Image* fill = UiFactory::CreateImage(frame->transform(), "Fill", "progress_fill_orange", {700, 64});
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillOrigin(engine::OriginHorizontal::Left);
    fill->SetRaycastTarget(false);
    panel->progressFillImg = fill;
    engine::Text* progress = W::Title(frame->transform(), Progress("0"), 44, {700, 84});
    panel->curProgressTxt = progress;

    engine::Button* open = W::IconButton(card, "OpenButton", "button_green", "icon_ad", "OPEN", {440, 170}, 58);
    W::AtBottom(UiFactory::Rect(open), 0, 60, {440, 170});
    engine::Image* spin = UiFactory::CreateImage(open->transform(), "Loading", "spinner", {72, 72});
    UiFactory::Rect(spin)->Place({1, 0.5f}, {-60, 0}, {72, 72});
    panel->loading_ = spin->gameObject()->AddComponent<LoadingRewardAd>();
    panel->openBtn = open;
    engine::Button* disabled =
        W::IconButton(card, "OpenDisabled", "button_grey", "icon_lock", "NOT FULL", {440, 170}, 46);
    disabled->SetInteractable(false);
    W::AtBottom(UiFactory::Rect(disabled), 0, 60, {440, 170});
    panel->disableOpenImg = disabled->gameObject();
    engine::Button* close = UiFactory::CreateButton(card, "Close", "button_close", "", {120, 120});
    UiFactory::Rect(close)->Place({1, 1}, {10, 10}, {120, 120});
    panel->closeBtn = close;
    return panel;
}

void TipPanel::Awake() {
    const engine::Ref<TipPanel> self(this);
    if (openBtn)
        openBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnOpen();
        });
    if (closeBtn)
        closeBtn->onClick.Add([self] {
            AudioManager::ButtonClick();
            if (auto* s = self.Get(); s && !s->paying_) s->Hide(true);
        });
}

void TipPanel::OnEnable() {
    ShowHidable::OnEnable();
    Refresh();
    Log("reward_prompt", "reward_id", "open");
    AnalyticsManager::LogEvent("screen_view", {{"screen_name", std::string("tip")}});
}

void TipPanel::SetProgress(float fill, const std::string& text) {
    if (progressFillImg) progressFillImg->SetFillAmount(fill);
    if (curProgressTxt) curProgressTxt->SetText(text);
}

void TipPanel::Refresh() {
    const int tip = TipJarRules::CoinTip();
    const bool full = TipJarRules::IsFull();
    ShowJar(tip, full);
    SetProgress(TipJarRules::Fill(), Progress(std::to_string(tip)));
    if (openBtn) openBtn->gameObject()->SetActive(full);
    if (disableOpenImg) disableOpenImg->SetActive(!full);
    if (full && loading_) loading_->StartLoading();
}

void TipPanel::ShowJar(int tip, bool full) {
    if (!jarImg) return;
    jarImg->SetSprite(full ? "home/tips_jar_full" : tip > 0 ? "home/tips_jar_half" : "home/tips_jar_empty");
    engine::Tweens::Kill(jarImg->transform(), true);
    jarImg->transform()->SetLocalEulerAngles({0, 0, 0});
    // Full: it shakes, asking to be opened.
    if (full) engine::Tweens::PunchRotation(jarImg->transform(), {0, 0, 8}, 0.6f)->SetLoops(-1);
}

void TipPanel::OnOpen() {
    AudioManager::ButtonClick();
    if (paying_ || !TipJarRules::IsFull()) return;
    AnalyticsManager::LogEvent(
        "select_content", {RankParameter(), {"screen_name", std::string("tips")}, {"button_id", std::string("open")}});
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const engine::Ref<TipPanel> self(this);
    ads->ShowRewardAd([] { Log("reward_show", "reward_id", "open"); },
                      [self] {
                          if (auto* s = self.Get()) {
                              s->StartPayout();
                              Log("reward_complete", "reward_id", "open");
                          }
                      });
}

void TipPanel::StartPayout() {
    if (!paying_ && TipJarRules::IsFull()) StartRoutine(Payout(), "Payout");
}

engine::Routine TipPanel::Payout() {
    paying_ = true;
    if (loading_) loading_->StopLoading();
    if (openBtn) openBtn->SetInteractable(false);
    if (closeBtn) closeBtn->SetInteractable(false);
    const int balance = TipJarRules::Payout();
    if (balance >= 0 && coinTxt) coinTxt->SetText(std::to_string(balance));
    co_await engine::Seconds(0.8f);

    // Shared: the flight may end after this routine is gone.
    const auto landed = std::make_shared<bool>(false);
    if (CoinManger* coins = coinManager.Get(); coins && coinTxt && jarImg)
        coins->Animate(jarImg->transform()->Position(), coinTxt->transform()->Position(), FLYING_COINS,
                       [landed] { *landed = true; });
    else
        *landed = true;
    // The bar drains while the coins fly.
    const float start = progressFillImg ? progressFillImg->FillAmount() : 1.0f;
    for (float t = 0; t < DRAIN_SECONDS; t += engine::Time::DeltaTime()) {
        const float k = std::clamp(t / DRAIN_SECONDS, 0.0f, 1.0f);
        SetProgress(start * (1 - k), Progress(NumberText::FormatFloat(Utility::MAX_COIN_TIP * (1 - k))));
        co_await engine::NextFrame();
    }
    SetProgress(0, Progress("0"));
    // Emptied: the picture follows the bar rather than the coins.
    ShowJar(0, false);
    // A flight cut short does not hold the panel up.
    const float giveUpAt = engine::Time::GetTime() + 3.0f;
    // Named, not a temporary inside the co_await: GCC 12 released that
    // temporary's captures twice, freeing `landed` under the coin flight.
    std::function<bool()> doneOrLate = [landed, giveUpAt] { return *landed || engine::Time::GetTime() > giveUpAt; };
    co_await engine::Until(doneOrLate);

    Hide(false);
    if (loading_) loading_->StartLoading();
    if (openBtn) openBtn->SetInteractable(true);
    if (closeBtn) closeBtn->SetInteractable(true);
    paying_ = false;
    if (SetNormalStateForTip) SetNormalStateForTip();
}

}  // namespace spindle
