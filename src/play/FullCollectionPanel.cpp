/*
 * Builds a modal notice in code and wires its one button to close it. Build makes the objects and
 * hands the card and button to the panel; Awake then attaches the click handler, and OnEnable
 * replays the pop-in at each showing. The button reference must therefore be set before Awake
 * runs.
 */
#include "play/FullCollectionPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "play/ResultsWidgets.h"
#include "ui/AudioManager.h"
#include "ui/PanelAnimations.h"

namespace spindle {

using engine::UiFactory;
namespace W = ResultsWidgets;

FullCollectionPanel* FullCollectionPanel::Build(engine::Transform* canvasParent) {
    engine::GameObject* root = W::Layer(canvasParent, "FullCollectionPanel");
    // Goes inactive before the components are added, so the notice is put together out of sight.
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<FullCollectionPanel>();
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(PanelAnimations::Fade());
    panel->anim = anim;

    engine::RectTransform* card = W::Modal(root->transform(), "SHELVES FULL", {860, 720});
    panel->card = card;
    UiFactory::Rect(W::Icon(card, "icon_collection", {190, 190}))->Place({0.5f, 1}, {0, -110}, {190, 190});
    engine::Text* body = W::Body(
        card, "Every place on your shelves is taken.\nSell a piece from your collection\nto make room for new ones.",
        42, {760, 200});
    UiFactory::Rect(body)->Place({0.5f, 1}, {0, -310}, {760, 200});
    engine::Button* ok = W::IconButton(card, "OkButton", "button_green", "", "OK", {360, 168}, 60);
    W::AtBottom(UiFactory::Rect(ok), 0, 50, {360, 168});
    panel->okBtn = ok;
    return panel;
}

void FullCollectionPanel::Awake() {
    // The click handler holds a Ref, not a bare pointer, and checks it before hiding the panel.
    const engine::Ref<FullCollectionPanel> self(this);
    if (okBtn)
        okBtn->onClick.Add([self] {
            AudioManager::ButtonClick();
            if (auto* s = self.Get()) s->Hide(true);
        });
}

void FullCollectionPanel::OnEnable() {
    ShowHidable::OnEnable();
    if (engine::Transform* c = card.Get()) {
        // Starting again from 0.8 makes a reopened card pop in like the first time; without it the
        // card would already stand at 1.0 and the tween would show nothing.
        c->SetLocalScale(engine::Vector3(0.8f));
        engine::Tweens::Scale(c, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack);
    }
}

}  // namespace spindle
