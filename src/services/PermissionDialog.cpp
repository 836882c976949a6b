#include "services/PermissionDialog.h"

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

PermissionDialog* PermissionDialog::EnsureCreated() {
    if (instance_) return instance_;
    engine::Canvas* canvas = UiFactory::CreateCanvas("PermissionDialog", CANVAS_ORDER);
    engine::DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<PermissionDialog>();
}

void PermissionDialog::Awake() {
    instance_ = this;
    engine::GameObject* root = UiFactory::CreateObject("Dialog", transform(), {1080, 1920});
    UiFactory::Rect(root)->Stretch();
    engine::Image* dim = UiFactory::CreateImage(root->transform(), "Dim", "", {1080, 1920}, Color(0, 0, 0, 0.5f), 0);
    UiFactory::Rect(dim)->Stretch();
    engine::Image* card =
        UiFactory::CreateImage(root->transform(), "Card", "", {900, 720}, Color::Bytes(242, 240, 247), 40);
    engine::Image* bell = UiFactory::CreateIcon(card->transform(), "icon_info", {110, 110});
    UiFactory::Rect(bell)->Place({0.5f, 1}, {0, -50}, {110, 110});
    engine::Text* ask = UiFactory::CreateText(card->transform(), "Ask", "Allow Spindle to send you notifications?", 46,
                                              {800, 160}, Color::Bytes(28, 27, 31));
    UiFactory::Rect(ask)->Place({0.5f, 1}, {0, -190}, {800, 160});
    engine::Button* allow = UiFactory::CreateButton(card->transform(), "Allow", "button_blue", "Allow", {760, 130}, 42);
    UiFactory::Rect(allow)->Place({0.5f, 0}, {0, 180}, {760, 130});
    engine::Button* deny =
        UiFactory::CreateButton(card->transform(), "Deny", "button_grey", "Don't allow", {760, 130}, 42);
    UiFactory::Rect(deny)->Place({0.5f, 0}, {0, 40}, {760, 130});
    engine::Ref<PermissionDialog> self(this);
    allow->onClick.Add([self] {
        if (auto* s = self.Get()) s->Answer(true);
    });
    deny->onClick.Add([self] {
        if (auto* s = self.Get()) s->Answer(false);
    });
    root_ = root;
    allow_ = allow;
    deny_ = deny;
    root->SetActive(false);
    platform::Permissions::Get().SetPresenter(this);
}

void PermissionDialog::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    platform::Permissions::Get().SetPresenter(nullptr);
}

void PermissionDialog::PresentPermission(const std::string&, std::function<void(bool)> done) {
    if (showing_) Answer(false);
    done_ = std::move(done);
    showing_ = true;
    if (root_) root_->SetActive(true);
}

void PermissionDialog::Answer(bool granted) {
    if (!showing_) return;
    showing_ = false;
    if (root_) root_->SetActive(false);
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(granted);
}

}  // namespace spindle
