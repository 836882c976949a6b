/*
 * Puts the ad network's adverts on a canvas of their own and reports through one callback whether
 * a reward was earned. EnsureCreated makes the object, and Awake builds the hidden widgets before
 * registering it as the network's presenter. Present then starts a countdown in left_, Update runs
 * it down and reveals the close button, and Close hides the screen and answers the caller. An
 * advert that is replaced or cut off by OnDestroy answers false instead.
 */
#include "services/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;

// Awake sets instance_, so later calls return the same overlay instead of stacking a second
// canvas.
AdOverlay* AdOverlay::EnsureCreated() {
    if (instance_) return instance_;
    engine::Canvas* canvas = UiFactory::CreateCanvas("AdOverlay", CANVAS_ORDER);
    engine::DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
    instance_ = this;
    Build();
    platform::AdNetwork::Get().SetPresenter(this);
}

void AdOverlay::OnDestroy() {
    // Only the overlay currently installed may unregister the presenter; an older one going away
    // must leave its successor in place.
    if (instance_ != this) return;
    instance_ = nullptr;
    platform::AdNetwork::Get().SetPresenter(nullptr);
    // An advert cut short by shutdown still reports its close, unrewarded.
    if (showing_ && onDone_) onDone_(false);
}

void AdOverlay::Build() {
    engine::Transform* canvas = transform();
    engine::GameObject* root = UiFactory::CreateObject("Screen", canvas, {1080, 1920});
    UiFactory::Rect(root)->Stretch();
    engine::Image* dim =
        UiFactory::CreateImage(root->transform(), "Dim", "", {1080, 1920}, Color(0.05f, 0.03f, 0.02f, 0.92f), 0);
    UiFactory::Rect(dim)->Stretch();  // also swallows every tap under the advert
    engine::Image* card = UiFactory::CreateImage(root->transform(), "Card", "panel_light", {860, 1100});
    engine::Image* logo = UiFactory::CreateImage(card->transform(), "Logo", "logo", {640, 312});
    logo->SetType(engine::ImageType::Simple);
    logo->SetPreserveAspect(true);
    logo->SetRaycastTarget(false);
    UiFactory::Rect(logo)->Place({0.5f, 1}, {0, -90}, {640, 312});
    engine::Text* pitch = UiFactory::CreateText(card->transform(), "Pitch",
                                                "Spindle Pro Tools\n<size=44>Sharper chisels, smoother spins.</size>",
                                                64, {760, 300}, Color::Bytes(74, 46, 26));
    pitch->SetFontStyle(engine::FontStyle::Bold);
    UiFactory::Rect(pitch)->Place({0.5f, 0.5f}, {0, -80}, {760, 300});
    engine::Text* title =
        UiFactory::CreateText(root->transform(), "Title", "Advertisement", 40, {860, 70}, Color::White());
    UiFactory::Rect(title)->Place({0, 1}, {40, -60}, {860, 70});
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* countdown = UiFactory::CreateText(root->transform(), "Countdown", "", 52, {700, 90}, Color::White());
    countdown->SetFontStyle(engine::FontStyle::Bold);
    UiFactory::Rect(countdown)->Place({0.5f, 0}, {0, 220}, {700, 90});
    engine::Button* close = UiFactory::CreateButton(root->transform(), "Close", "button_close", "", {128, 136});
    UiFactory::Rect(close)->Place({1, 1}, {-36, -36}, {128, 136});
    // The click handler holds a Ref and tests it, so a tap after the overlay is gone does nothing.
    engine::Ref<AdOverlay> self(this);
    close->onClick.Add([self] {
        if (auto* s = self.Get()) s->Close();
    });
    root_ = root;
    title_ = title;
    countdown_ = countdown;
    close_ = close;
    root->SetActive(false);
}

void AdOverlay::Present(platform::AdFormat format, float seconds, std::function<void(bool)> onDone) {
    if (showing_ && onDone_) onDone_(false);  // a new advert replaces one still up
    rewarded_ = format == platform::AdFormat::Rewarded;
    onDone_ = std::move(onDone);
    left_ = seconds;
    showing_ = true;
    if (title_) title_->SetText(rewarded_ ? "Advertisement - watch to earn your reward" : "Advertisement");
    // The button may still be active from the previous advert; Update brings it back when the
    // countdown ends.
    if (close_) close_->gameObject()->SetActive(false);
    if (root_) root_->SetActive(true);
    // Fills in the countdown at once rather than a frame late. With zero seconds this call also
    // shows the close button straight away.
    Update();
}

void AdOverlay::Update() {
    if (!showing_) return;
    // Real time: an advert runs on while the game is paused.
    if (left_ > 0) left_ = std::max(0.0f, left_ - engine::Time::UnscaledDeltaTime());
    // Rounds up, so 4.2 seconds left reads "5 s" and the text does not reach 0 while the advert is
    // still locked.
    const int secs = static_cast<int>(std::ceil(left_));
    if (countdown_)
        countdown_->SetText(left_ > 0 ? (rewarded_ ? "Reward in " : "Close in ") + std::to_string(secs) + " s"
                                      : (rewarded_ ? "Reward earned!" : ""));
    if (left_ <= 0 && close_ && !close_->gameObject()->ActiveSelf()) close_->gameObject()->SetActive(true);
}

void AdOverlay::Close() {
    // Calls before the countdown ends are ignored, so whoever calls this cannot skip an advert.
    if (!showing_ || left_ > 0) return;
    showing_ = false;
    if (root_) root_->SetActive(false);
    // The callback is moved out and the state cleared before it runs, so it can present another
    // advert without its new callback being wiped here.
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    // The countdown is known to be over by now, so the format alone decides: true for a rewarded
    // advert, false for the others.
    if (done) done(rewarded_);
}

}  // namespace spindle
