#include "services/ConsentForm.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;

namespace {
constexpr const char* kConsentTitle = "Spindle asks for your consent";
constexpr const char* kConsentBody =
    "We and our partners would like to use your data (such as a device identifier) to show you adverts that "
    "suit you and to measure them. You can change your choice at any time in Settings > Privacy.";
constexpr const char* kPrivacyTitle = "Privacy options";
constexpr const char* kPrivacyBody =
    "Choose whether our advertising partners may use your data for personalised adverts. Adverts still show "
    "either way; without consent they are not tailored to you.";
}  // namespace

ConsentForm* ConsentForm::EnsureCreated() {
    if (instance_) return instance_;
    engine::Canvas* canvas = UiFactory::CreateCanvas("ConsentForm", CANVAS_ORDER);
    engine::DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<ConsentForm>();
}

void ConsentForm::Awake() {
    instance_ = this;
    Build();
    platform::ConsentService::Get().SetPresenter(this);
}

void ConsentForm::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    platform::ConsentService::Get().SetPresenter(nullptr);
}

void ConsentForm::Build() {
    engine::GameObject* root = UiFactory::CreateObject("Form", transform(), {1080, 1920});
    UiFactory::Rect(root)->Stretch();
    engine::Image* dim = UiFactory::CreateImage(root->transform(), "Dim", "", {1080, 1920}, Color(0, 0, 0, 0.6f), 0);
    UiFactory::Rect(dim)->Stretch();
    engine::Image* card = UiFactory::CreateImage(root->transform(), "Card", "", {940, 1180}, Color::White(), 36);
    UiFactory::Rect(card)->SetAnchoredPosition({0, -60});
    engine::Image* icon = UiFactory::CreateIcon(card->transform(), "icon_privacy", {150, 150});
    UiFactory::Rect(icon)->Place({0.5f, 1}, {0, -60}, {150, 150});
    engine::Text* title =
        UiFactory::CreateText(card->transform(), "Title", kConsentTitle, 54, {820, 140}, Color::Bytes(32, 33, 36));
    title->SetFontStyle(engine::FontStyle::Bold);
    UiFactory::Rect(title)->Place({0.5f, 1}, {0, -230}, {820, 140});
    engine::Text* body = UiFactory::CreateText(card->transform(), "Body", kConsentBody, 36, {820, 420},
                                               Color::Bytes(80, 84, 90), engine::TextAnchor::UpperLeft);
    UiFactory::Rect(body)->Place({0.5f, 1}, {0, -400}, {820, 420});
    engine::Button* consent =
        UiFactory::CreateButton(card->transform(), "Consent", "button_blue", "Consent", {760, 150}, 44);
    UiFactory::Rect(consent)->Place({0.5f, 0}, {0, 230}, {760, 150});
    engine::Button* decline =
        UiFactory::CreateButton(card->transform(), "DoNotConsent", "button_grey", "Do not consent", {760, 150}, 44);
    UiFactory::Rect(decline)->Place({0.5f, 0}, {0, 60}, {760, 150});
    engine::Ref<ConsentForm> self(this);
    consent->onClick.Add([self] {
        if (auto* s = self.Get()) s->Answer(true);
    });
    decline->onClick.Add([self] {
        if (auto* s = self.Get()) s->Answer(false);
    });
    root_ = root;
    title_ = title;
    body_ = body;
    consent_ = consent;
    decline_ = decline;
    root->SetActive(false);
}

void ConsentForm::PresentConsentForm(bool privacyOptions, std::function<void(bool)> done) {
    if (showing_ && done_) done_(false);  // a new form replaces one still open, unanswered
    privacy_ = privacyOptions;
    done_ = std::move(done);
    showing_ = true;
    if (title_) title_->SetText(privacyOptions ? kPrivacyTitle : kConsentTitle);
    if (body_) body_->SetText(privacyOptions ? kPrivacyBody : kConsentBody);
    if (root_) root_->SetActive(true);
}

void ConsentForm::Answer(bool consented) {
    if (!showing_) return;
    showing_ = false;
    if (root_) root_->SetActive(false);
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(consented);
}

}  // namespace spindle
