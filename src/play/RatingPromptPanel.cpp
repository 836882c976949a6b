/*
 * Puts up a modal card with five stars, keeps the chosen rating and logs it on submit. Build makes
 * the widgets and fills the panel's refs, Awake hides both messages and hooks up the buttons, and
 * Start picks the top rating through the same method as a tap. Both bottom buttons end in Leave,
 * which hides the panel and loads the home scene once per showing.
 */
#include "play/RatingPromptPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "play/EvaluatingPanel.h"
#include "play/ResultsWidgets.h"
#include "services/AnalyticsManager.h"
#include "ui/AudioManager.h"
#include "ui/PanelAnimations.h"

namespace spindle {

using engine::UiFactory;
namespace W = ResultsWidgets;

RatingPromptPanel* RatingPromptPanel::Build(engine::Transform* canvasParent) {
    engine::GameObject* root = W::Layer(canvasParent, "RatingPromptPanel");
    // Inactive before the components go on, so the refs below are filled while the prompt is still
    // hidden.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<RatingPromptPanel>();
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(PanelAnimations::Fade());
    panel->anim = anim;

    engine::RectTransform* card = W::Modal(root->transform(), "ENJOYING SPINDLE?", {900, 760});
    panel->card = card;
    engine::Text* ask = W::Body(card, "How do you like turning wood with us?", 46, {760, 80});
    UiFactory::Rect(ask)->Place({0.5f, 1}, {0, -120}, {760, 80});
    for (int i = 0; i < 5; ++i) {
        engine::Button* star = UiFactory::CreateButton(card, "Star" + std::to_string(i), "icon_star", "", {130, 130});
        star->SetColors(
            {engine::Color::White(), engine::Color(0.85f, 0.85f, 0.85f, 1), engine::Color::White(), 1, 0.1f});
        // Centres run -300, -150, 0, 150, 300, so the row is centred on the card; stars 130 wide
        // at a step of 150 leave gaps of 20.
        UiFactory::Rect(star)->Place({0.5f, 1}, {-300.0f + 150.0f * i, -215}, {130, 130});
        panel->starButtons.emplace_back(star);
    }
    engine::Text* thanks = W::Body(card, "Thank you! We are glad you like it.", 42, {760, 120});
    UiFactory::Rect(thanks)->Place({0.5f, 1}, {0, -370}, {760, 120});
    panel->thankYouObj = thanks->gameObject();
    engine::Text* comment = W::Body(card, "Thank you! We will keep making the workshop better.", 42, {760, 120});
    // Same spot as the thanks text, so the two must not be shown together; OnClickStar switches
    // them as a pair.
    UiFactory::Rect(comment)->Place({0.5f, 1}, {0, -370}, {760, 120});
    panel->commentObj = comment->gameObject();
    engine::Button* notNow = W::IconButton(card, "NotNowButton", "button_grey", "", "NOT NOW", {340, 160}, 48);
    W::AtBottom(UiFactory::Rect(notNow), -190, 50, {340, 160});
    engine::Button* submit = W::IconButton(card, "SubmitButton", "button_green", "", "SUBMIT", {340, 160}, 48);
    W::AtBottom(UiFactory::Rect(submit), 190, 50, {340, 160});
    panel->notNowBtn = notNow;
    panel->submitBtn = submit;
    return panel;
}

void RatingPromptPanel::Awake() {
    if (thankYouObj) thankYouObj->SetActive(false);
    if (commentObj) commentObj->SetActive(false);
    // The listeners hold a Ref and look the panel up at click time, doing nothing when it is gone.
    const engine::Ref<RatingPromptPanel> self(this);
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (starButtons[i])
            starButtons[i]->onClick.Add([self, i] {
                if (auto* s = self.Get()) s->OnClickStar(static_cast<int>(i));
            });
    if (notNowBtn)
        notNowBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnNotNowClicked();
        });
    if (submitBtn)
        submitBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnSubmitClicked();
        });
}

void RatingPromptPanel::OnEnable() {
    ShowHidable::OnEnable();
    // Cleared on each showing, or a panel that was left once would ignore its buttons when shown
    // again.
    leaving_ = false;
    if (engine::Transform* c = card.Get()) {
        // Restarts at 80% size each time; OutBack grows it slightly past full size before it
        // settles at 1.
        c->SetLocalScale(engine::Vector3(0.8f));
        engine::Tweens::Scale(c, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
    }
}

void RatingPromptPanel::Start() {
    // Goes through the tap handler so that rating, stars and message agree: five stars give index
    // 4 and a rating of 5.
    if (!starButtons.empty()) OnClickStar(static_cast<int>(starButtons.size()) - 1);
}

void RatingPromptPanel::OnClickStar(int index) {
    AudioManager::ButtonClick();
    rate = index + 1;
    // Ratings 4 and 5 show the thanks, 1 to 3 the comment, so one message is up after any choice.
    if (thankYouObj) thankYouObj->SetActive(rate > 3);
    if (commentObj) commentObj->SetActive(rate <= 3);
    for (size_t i = 0; i < starButtons.size(); ++i) {
        engine::Button* b = starButtons[i].Get();
        if (!b) continue;
        auto* img = b->gameObject()->GetComponent<engine::Image>();
        // Star i is lit while i < rate: a tap on index 2 gives rate 3 and lights stars 0, 1 and 2.
        if (img) img->SetSprite(static_cast<int>(i) < rate ? "icon_star" : "icon_star_empty");
    }
}

void RatingPromptPanel::OnNotNowClicked() { Leave(); }

void RatingPromptPanel::OnSubmitClicked() {
    // Leave has its own guard, but it comes after the event; without this test a second tap would
    // log the rating twice.
    if (leaving_) return;
    AnalyticsManager::LogEvent("tarn_rate", {{"value", static_cast<int64_t>(rate)}});
    Leave();
}

void RatingPromptPanel::Leave() {
    // Once: a second tap while the card fades must not ask for home again.
    if (leaving_) return;
    leaving_ = true;
    Hide(true);
    EvaluatingPanel::LoadHomeScene();
}

}  // namespace spindle
