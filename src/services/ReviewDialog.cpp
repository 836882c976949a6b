#include "services/ReviewDialog.h"

#include <string>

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

ReviewDialog* ReviewDialog::EnsureCreated() {
    if (instance_) return instance_;
    engine::Canvas* canvas = UiFactory::CreateCanvas("ReviewDialog", CANVAS_ORDER);
    engine::DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<ReviewDialog>();
}

void ReviewDialog::Awake() {
    instance_ = this;
    Build();
    platform::ReviewService::Get().SetPresenter(this);
}

void ReviewDialog::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    platform::ReviewService::Get().SetPresenter(nullptr);
}

void ReviewDialog::Build() {
    engine::GameObject* root = UiFactory::CreateObject("Dialog", transform(), {1080, 1920});
    UiFactory::Rect(root)->Stretch();
    engine::Image* dim = UiFactory::CreateImage(root->transform(), "Dim", "", {1080, 1920}, Color(0, 0, 0, 0.45f), 0);
    UiFactory::Rect(dim)->Stretch();
    // A sheet from the bottom, as the store draws it.
    engine::Image* sheet = UiFactory::CreateImage(root->transform(), "Sheet", "", {1080, 820}, Color::White(), 48);
    UiFactory::Rect(sheet)->Place({0.5f, 0}, {0, -40}, {1080, 860});
    engine::Image* icon = UiFactory::CreateIcon(sheet->transform(), "logo", {300, 150});
    UiFactory::Rect(icon)->Place({0.5f, 1}, {0, -50}, {300, 150});
    engine::Text* title =
        UiFactory::CreateText(sheet->transform(), "Title", "Rate Spindle", 52, {900, 80}, Color::Bytes(32, 33, 36));
    title->SetFontStyle(engine::FontStyle::Bold);
    UiFactory::Rect(title)->Place({0.5f, 1}, {0, -220}, {900, 80});
    engine::Text* sub =
        UiFactory::CreateText(sheet->transform(), "Sub", "Tap a star to rate it on the store. Your review is public.",
                              34, {900, 70}, Color::Bytes(95, 99, 104));
    UiFactory::Rect(sub)->Place({0.5f, 1}, {0, -300}, {900, 70});
    engine::Ref<ReviewDialog> self(this);
    for (int i = 0; i < 5; ++i) {
        engine::Button* star =
            UiFactory::CreateButton(sheet->transform(), "Star" + std::to_string(i), "icon_star_empty", "", {130, 130});
        UiFactory::Rect(star)->Place({0.5f, 1}, {-320.0f + 160.0f * i, -400}, {130, 130});
        star->onClick.Add([self, i] {
            if (auto* s = self.Get()) s->SetStars(i + 1);
        });
        stars_.emplace_back(star);
    }
    engine::Button* notNow =
        UiFactory::CreateButton(sheet->transform(), "NotNow", "button_grey", "Not now", {400, 140}, 42);
    UiFactory::Rect(notNow)->Place({0.5f, 0}, {-220, 110}, {400, 140});
    engine::Button* submit =
        UiFactory::CreateButton(sheet->transform(), "Submit", "button_blue", "Submit", {400, 140}, 42);
    UiFactory::Rect(submit)->Place({0.5f, 0}, {220, 110}, {400, 140});
    notNow->onClick.Add([self] {
        if (auto* s = self.Get()) s->Close(false);
    });
    submit->onClick.Add([self] {
        if (auto* s = self.Get()) s->Close(true);
    });
    root_ = root;
    submit_ = submit;
    notNow_ = notNow;
    root->SetActive(false);
}

void ReviewDialog::PresentReviewDialog(std::function<void(int)> done) {
    if (showing_) Close(false);
    done_ = std::move(done);
    SetStars(0);
    showing_ = true;
    if (root_) root_->SetActive(true);
}

void ReviewDialog::SetStars(int stars) {
    stars_n = stars;
    for (size_t i = 0; i < stars_.size(); ++i)
        if (engine::Button* b = stars_[i].Get())
            if (auto* img = b->GetComponent<engine::Image>())
                img->SetSprite(static_cast<int>(i) < stars ? "icon_star" : "icon_star_empty");
    if (submit_) submit_->SetInteractable(stars > 0);
}

void ReviewDialog::Close(bool submitted) {
    if (!showing_) return;
    showing_ = false;
    if (root_) root_->SetActive(false);
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(submitted ? stars_n : 0);
}

}  // namespace spindle
