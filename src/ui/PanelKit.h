#pragma once
// Builds the dialogs of the game in one call: a full-screen panel object
// (hidden) with a warm dim behind a wooden card, a ribbon title, a close
// button and a content area, animated by the pop-in controller. The panel
// component is added while the object is inactive, so its Awake runs at the
// first Show with every field already set.
//
//   PanelParts parts;
//   auto* shop = PanelKit::CreateDialog<ShopPanel>(canvas->transform(), "ShopPanel", "Shop", {900, 1200}, &parts);
//   ... fill parts.content ...
//   shop->Show(true);
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/PanelAnimations.h"
#include "ui/ShowHidable.h"

namespace spindle {

// The pieces of a dialog made by PanelKit.
struct PanelParts {
    engine::GameObject* root = nullptr;        // full screen, carries the panel and its animator
    engine::RectTransform* card = nullptr;     // the wooden card ("Card"; the animation scales it)
    engine::RectTransform* content = nullptr;  // inside the card's rim, below the title
    engine::Text* title = nullptr;
    engine::Button* closeButton = nullptr;
};

// The game's colours, for panels built by hand.
struct Palette {
    static engine::Color Ink() { return engine::Color::Bytes(74, 46, 26); }       // text on light wood
    static engine::Color Outline() { return engine::Color::Bytes(59, 36, 21); }   // outlines, shadows
    static engine::Color Dim() { return engine::Color::Bytes(30, 16, 6, 150); }   // behind dialogs
    static engine::Color Cream() { return engine::Color::Bytes(255, 246, 228); }  // light text
    static engine::Color Curtain() { return engine::Color::Bytes(92, 54, 28); }   // loading curtain
    static engine::Color Accent() { return engine::Color::Bytes(255, 176, 46); }  // highlights
};

class PanelKit {
public:
    // Lays out a dialog under `parent` without a panel component (see CreateDialog).
    static PanelParts BuildDialog(engine::Transform* parent, const std::string& name, const std::string& title,
                                  engine::Vector2 cardSize);
    // A full-screen, hidden panel object with a CanvasGroup, stretched over `parent`.
    static engine::GameObject* CreatePanelObject(engine::Transform* parent, const std::string& name);
    // Gives a panel its animator with `controller`.
    static void Animate(ShowHidable* panel,
                        std::shared_ptr<const engine::AnimatorController> controller = PanelAnimations::PopIn());
    // A title-style label: bold cream text with a brown outline.
    static engine::Text* CreateTitle(engine::Transform* parent, const std::string& text, int size, engine::Vector2 box);

    // A dialog with panel component T; the close button plays the click and
    // hides the panel (animated) unless `wireClose` is false.
    template <typename T>
    static T* CreateDialog(engine::Transform* parent, const std::string& name, const std::string& title,
                           engine::Vector2 cardSize, PanelParts* parts = nullptr, bool wireClose = true) {
        PanelParts p = BuildDialog(parent, name, title, cardSize);
        T* panel = p.root->AddComponent<T>();
        Animate(panel);
        if (wireClose) {
            engine::Ref<T> ref(panel);
            p.closeButton->onClick.Add([ref] {
                AudioManager::ButtonClick();
                if (ref) ref->Exit();
            });
        }
        if (parts) *parts = p;
        return panel;
    }
};

}  // namespace spindle
