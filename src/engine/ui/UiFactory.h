#pragma once
// Builders for the usual widget trees, so scenes and panels are put together
// in a few lines. Each returns the main component; objects get RectTransforms,
// are centred in the parent (anchors and pivot 0.5) and sized as asked, so the
// caller only places them (RectTransform::Place, Stretch, SetAnchoredPosition).
// Sprite names go through LoadUiSprite ("button_green" is art/ui/button_green);
// an empty name or missing art draws a rounded plain-colour shape instead.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Transform;

class UiFactory {
public:
    // A root canvas (1080 x 1920 reference) on a new object.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    // An empty object with a RectTransform.
    static GameObject* CreateObject(const std::string& name, Transform* parent, Vector2 size = {100, 100});
    static RectTransform* Rect(GameObject* go);
    static RectTransform* Rect(Component* c);

    // A sliced image of `sprite` (or a rounded shape of `cornerRadius` when empty), tinted `color`.
    static Image* CreateImage(Transform* parent, const std::string& name, const std::string& sprite, Vector2 size,
                              Color color = Color::White(), int cornerRadius = 24);
    // A picture of `sprite` at its own aspect inside `size`, not a raycast target.
    static Image* CreateIcon(Transform* parent, const std::string& sprite, Vector2 size);
    // A label filling `size`, centred, with the default face.
    static Text* CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                            Vector2 size, Color color = Color::White(), TextAnchor align = TextAnchor::MiddleCenter);
    // A button of `sprite` with a bold, outlined label over its face (no label when empty).
    static Button* CreateButton(Transform* parent, const std::string& name, const std::string& sprite,
                                const std::string& label, Vector2 size, int fontSize = 48);
    // The label of a button made by CreateButton (nullptr if it has none).
    static Text* ButtonLabel(Button* b);
    // A horizontal slider: track, fill and knob sprites (rounded shapes when empty).
    static Slider* CreateSlider(Transform* parent, const std::string& name, Vector2 size,
                                const std::string& track = "slider_track", const std::string& fill = "slider_fill",
                                const std::string& knob = "slider_knob");
    // A one-line field on `background` with a text and a placeholder.
    static InputField* CreateInputField(Transform* parent, const std::string& name, Vector2 size,
                                        const std::string& placeholder, const std::string& background = "panel_inset",
                                        int fontSize = 44);
    // A masked scroll view; its content is anchored to the start edge (left for horizontal, top for
    // vertical) and sized `contentSize`.
    static ScrollRect* CreateScrollView(Transform* parent, const std::string& name, Vector2 size, Vector2 contentSize,
                                        bool horizontal);
};

}  // namespace engine
