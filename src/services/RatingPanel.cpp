#include "services/RatingPanel.h"

#include "data/Utility.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/InAppRating.h"
#include "ui/AudioManager.h"
#include "ui/LoadingPanel.h"
#include "ui/PanelKit.h"
#include "ui/SharedUIManager.h"

namespace spindle {

using engine::UiFactory;

RatingPanel* RatingPanel::Build(engine::Transform* parent) {
    PanelParts parts;
    auto* panel =
        PanelKit::CreateDialog<RatingPanel>(parent, "RatingPanel", "Enjoying Spindle?", {900, 820}, &parts, false);
    parts.closeButton->gameObject()->SetActive(false);  // "Not now" is the way out
    engine::Transform* content = parts.content;
    engine::Text* ask =
        UiFactory::CreateText(content, "Ask", "How do you like turning wood with us?", 44, {760, 80}, Palette::Ink());
    UiFactory::Rect(ask)->Place({0.5f, 1}, {0, -30}, {760, 80});
    for (int i = 0; i < 5; ++i) {
        engine::Button* star =
            UiFactory::CreateButton(content, "Star" + std::to_string(i), "icon_star", "", {130, 130});
        UiFactory::Rect(star)->Place({0.5f, 1}, {-300.0f + 150.0f * i, -130}, {130, 130});
        panel->starButtons.emplace_back(star);
    }
    engine::Text* thanks = UiFactory::CreateText(content, "ThankYou", "Thank you! Would you tell the store too?", 40,
                                                 {760, 110}, Palette::Ink());
    UiFactory::Rect(thanks)->Place({0.5f, 1}, {0, -290}, {760, 110});
    engine::Text* comment = UiFactory::CreateText(
        content, "Comment", "Thank you! We will keep making the workshop better.", 40, {760, 110}, Palette::Ink());
    UiFactory::Rect(comment)->Place({0.5f, 1}, {0, -290}, {760, 110});
    engine::Button* notNow = UiFactory::CreateButton(content, "NotNowButton", "button_grey", "NOT NOW", {340, 150}, 46);
    UiFactory::Rect(notNow)->Place({0.5f, 0}, {-190, 40}, {340, 150});
    engine::Button* submit = UiFactory::CreateButton(content, "SubmitButton", "button_green", "SUBMIT", {340, 150}, 46);
    UiFactory::Rect(submit)->Place({0.5f, 0}, {190, 40}, {340, 150});
    panel->thankYouObj = thanks->gameObject();
    panel->commentObj = comment->gameObject();
    panel->notNowBtn = notNow;
    panel->submitBtn = submit;
    return panel;
}

void RatingPanel::Awake() {
    if (thankYouObj) thankYouObj->SetActive(false);
    if (commentObj) commentObj->SetActive(false);
    const engine::Ref<RatingPanel> self(this);
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (starButtons[i])
            starButtons[i]->onClick.Add([self, i] {
                if (auto* s = self.Get()) s->OnClickStar(static_cast<int>(i));
            });
    if (notNowBtn)
        notNowBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnClickNotNow();
        });
    if (submitBtn)
        submitBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnClickSubmit();
        });
}

void RatingPanel::OnEnable() {
    ShowHidable::OnEnable();
    leaving_ = false;
    // Fetched while the player chooses.
    if (InAppRating* rating = InAppRating::Instance()) rating->InitReview();
    if (!starButtons.empty()) OnClickStar(static_cast<int>(starButtons.size()) - 1);
}

void RatingPanel::OnClickStar(int index) {
    AudioManager::ButtonClick();
    rate = index + 1;
    if (thankYouObj) thankYouObj->SetActive(rate > 3);
    if (commentObj) commentObj->SetActive(rate <= 3);
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (engine::Button* b = starButtons[i].Get())
            if (auto* img = b->GetComponent<engine::Image>())
                img->SetSprite(static_cast<int>(i) < rate ? starOnSprite : starOffSprite);
}

void RatingPanel::OnClickNotNow() {
    if (leaving_) return;
    GoHome();
}

void RatingPanel::OnClickSubmit() {
    if (leaving_) return;
    leaving_ = true;  // a second tap while the review runs does nothing
    AnalyticsManager::LogEvent("tarn_rate", {{"value", static_cast<int64_t>(rate)}});
    InAppRating* rating = InAppRating::Instance();
    if (rate <= 3 || !rating) {
        SubmitCompleted();
        return;
    }
    const engine::Ref<RatingPanel> self(this);
    rating->RateAndReview(
        [] {
            Utility::IsRatingApp = true;
            if (SharedUIManager::Instance())
                if (PanelLoadingTarn* curtain = SharedUIManager::LoadingTarnPanel()) curtain->Show(true);
        },
        [self] {
            if (SharedUIManager::Instance())
                if (PanelLoadingTarn* curtain = SharedUIManager::LoadingTarnPanel()) curtain->Hide(true);
            if (auto* s = self.Get()) s->SubmitCompleted();
        });
}

void RatingPanel::SubmitCompleted() { GoHome(); }

void RatingPanel::GoHome() {
    leaving_ = true;
    Hide(true);
    if (AdsManager* ads = AdsManager::Instance()) ads->RequestCollapsibleBannerAd();
    if (engine::SceneManager::Has("Home"))
        Utility::LoadScene("Home", true, 1);
    else if (homeFallback)
        homeFallback();
    Utility::START_TIME_LOADING_EVENT_STEP_5 = engine::Time::RealtimeSinceStartup();
}

}  // namespace spindle
