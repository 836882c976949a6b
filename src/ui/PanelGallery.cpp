/*
 * Shows the shared panels for viewing, in two separate ways. Build makes a scene of its own, in
 * which a routine opens and closes the panels of SharedUIManager in an endless loop.
 * AddToUiGallery instead registers a callback that builds separate copies, two of them inside
 * scaled-down phone screens and held still for screenshots, and a toast on a canvas of its own.
 */
#include "ui/PanelGallery.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "platform/device/Device.h"
#include "ui/AudioManager.h"
#include "ui/LoadingPanel.h"
#include "ui/PanelKit.h"
#include "ui/SettingPanel.h"
#include "ui/SharedPanels.h"
#include "ui/SharedUIManager.h"
#include "ui/ToastMessage.h"
#include "ui/UiGallery.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;
using engine::Vector2;

namespace {

void Backdrop(engine::Transform* parent) {
    engine::Image* bg = UiFactory::CreateImage(parent, "Backdrop", "play/workshop_bg", {0, 0}, Color::White(), 0);
    bg->SetType(engine::ImageType::Simple);
    UiFactory::Rect(bg)->Stretch();
    // A full-size picture would otherwise catch the touches meant for what lies behind it.
    bg->SetRaycastTarget(false);
}

// Walks through the shared panels one after another, for ever.
class PanelTour : public engine::Component {
public:
    void Start() override { StartRoutine(Tour(), "Tour"); }

private:
    static void SetOffline(bool offline) {
        if (LocalDevice* d = Device::Local()) d->SetOffline(offline);
    }
    // One round takes about 9.5 seconds. The panels are used without null checks, so the shared
    // ones must exist before this starts. The 0.3 s pauses after each Hide are longer than the
    // hide clips of PanelAnimations, 0.2 s and 0.25 s, so at normal speed one panel is gone before
    // the next opens.
    engine::Routine Tour() {
        for (;;) {
            SharedUIManager::SettingPanel()->Show(true);
            co_await engine::Seconds(0.5f);
            if (ToastMessage* toast = ToastMessage::Instance()) toast->ShowToast("Ad is not available at the moment");
            co_await engine::Seconds(2.5f);
            SharedUIManager::SettingPanel()->Hide(true);
            co_await engine::Seconds(0.3f);
            SharedUIManager::LoadingPanel()->Show(true);
            co_await engine::Seconds(1.7f);
            SharedUIManager::LoadingPanel()->Hide(true);
            co_await engine::Seconds(0.3f);
            SharedUIManager::LoadingTarnPanel()->Show(true);
            co_await engine::Seconds(1.7f);
            SharedUIManager::LoadingTarnPanel()->Hide(true);
            co_await engine::Seconds(0.3f);
            // Goes offline before the overlay is switched on, since the overlay removes itself
            // once the device is online again.
            SetOffline(true);
            SharedUIManager::OfflinePanelObj()->SetActive(true);
            co_await engine::Seconds(1.7f);
            SetOffline(false);  // the overlay takes itself away
            co_await engine::Seconds(0.5f);
        }
    }
};

// A phone screen at `scale` of full size on `parent`, with a caption below it.
engine::Transform* Miniature(engine::Transform* parent, const std::string& name, const std::string& caption,
                             Vector2 pos, float scale) {
    // At scale 0.2 the screen measures 216 by 384, and the frame, 20 larger each way, 236 by 404.
    const Vector2 screen{1080 * scale, 1920 * scale};
    engine::Image* frame = UiFactory::CreateImage(parent, name, "", screen + Vector2(20, 20), Palette::Outline(), 22);
    UiFactory::Rect(frame)->SetAnchoredPosition(pos);
    frame->SetRaycastTarget(false);
    // The view keeps its full 1080 by 1920 size and is shrunk by its scale alone, so panels built
    // in it lay themselves out as on a real screen. The mask cuts off what reaches past its edges.
    engine::GameObject* view = UiFactory::CreateObject("Screen", frame->transform(), {1080, 1920});
    view->transform()->SetLocalScale({scale, scale, 1});
    view->AddComponent<engine::RectMask2D>();
    Backdrop(view->transform());
    engine::Text* label = PanelKit::CreateTitle(frame->transform(), caption, 34, {screen.x + 60, 50});
    UiFactory::Rect(label)->Place({0.5f, 0}, {0, -56}, {screen.x + 60, 50});
    return view->transform();
}

}  // namespace

void PanelGallery::Build() {
    engine::Canvas* canvas = UiFactory::CreateCanvas("PanelGalleryCanvas");
    Backdrop(canvas->transform());
    // Both are built only if absent, and before the tour object, whose routine relies on the
    // shared panels.
    if (!AudioManager::Instance()) SharedPanels::BuildAudioManager();
    if (!SharedUIManager::Instance()) SharedPanels::Build();
    engine::GameObject::Create("PanelTour")->AddComponent<PanelTour>();
}

void PanelGallery::AddToUiGallery() {
    UiGallery::AddExtra([](const UiGallery::Parts& parts) {
        engine::Transform* stage = parts.stage;
        const float scale = 0.2f;
        engine::Transform* loading = Miniature(stage, "LoadingMini", "Loading", {150, 100}, scale);
        SharedPanels::BuildLoadingPanel(loading)->Show(false);

        engine::Transform* settings = Miniature(stage, "SettingsMini", "Settings, opening", {400, 100}, scale);
        SettingPanel* panel = SharedPanels::BuildSettingPanel(settings);
        panel->Show(true);
        // Held half-way through its pop-in.
        if (engine::Animator* a = panel->anim.Get()) {
            // The position is a fraction of the clip: in PopIn's 0.32 s Show, 0.25 means 0.08 s,
            // where the alpha is about 0.53 and the card is still growing. Switching the animator
            // off afterwards stops it from playing on to the end.
            a->Play("Show", 0, 0.25f);
            a->SetEnabled(false);
        }

        // The toast sits over everything, where the game shows it.
        engine::Canvas* top = UiFactory::CreateCanvas("GalleryToastCanvas", SharedPanels::CANVAS_ORDER);
        ToastMessage* toast = SharedPanels::BuildToast(top->transform());
        // Below the miniatures, and up long enough for any screenshot.
        UiFactory::Rect(toast->bgImage.Get())->SetAnchoredPosition({0, 8});
        toast->ShowToast("Ad is not available at the moment", std::nullopt, 28, 3600);
    });
}

}  // namespace spindle
