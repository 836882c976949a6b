#include <string>
#include <vector>

#include "ui/widgets/WidgetFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace uitest {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, ButtonClicksOnlyOnReleaseInsideIt) {
    Image* img = Box("button", nullptr, {0, 0}, {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    const Vector2 inside = Screen({0, 0}), outside = Screen({0, 300});

    Down(inside);
    Frame();
    EXPECT_EQ(clicks, 0) << "no click on press";
    EXPECT_TRUE(button->IsPressed());
    Up(inside);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Pressed inside, released outside: no click.
    Down(inside);
    Frame();
    MoveTo(outside);
    Frame();
    EXPECT_FALSE(button->IsPressed()) << "the pressed tint leaves with the finger";
    Up(outside);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Pressed outside, released inside: no click either.
    Down(outside);
    Frame();
    MoveTo(inside);
    Frame();
    Up(inside);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Moving out and back in before release still clicks.
    Down(inside);
    Frame();
    MoveTo(outside);
    Frame();
    MoveTo(inside + Vector2(5, 0));
    Frame();
    Up(inside + Vector2(5, 0));
    Frame();
    EXPECT_EQ(clicks, 2);

    // Not interactable, or gated by a group: it still swallows the touch but never clicks.
    button->SetInteractable(false);
    Tap(inside);
    button->SetInteractable(true);
    auto* group = canvasGo_->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(inside);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    group->SetInteractable(true);
    Tap(inside);
    EXPECT_EQ(clicks, 3);

    // A widget on top takes the touch.
    Box("cover", nullptr, {0, 0}, {300, 300});
    Tap(inside);
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetTest, PressedTintFadesOnTheTargetGraphic) {
    Image* img = Box("button", nullptr, {0, 0}, {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.pressed = Color(0.5f, 0.5f, 0.5f, 1);
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Down(Screen({0, 0}));
    Frame(10);
    EXPECT_NEAR(img->Tint().r, 0.5f, 1e-4f);
    Up(Screen({0, 0}));
    Frame(10);
    EXPECT_NEAR(img->Tint().r, 1.0f, 1e-4f);
}

// A horizontal slider 400 wide: background, fill area with fill, handle area with handle.
struct SliderRig {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
};

class SliderTest : public UiFixture {
protected:
    SliderRig MakeSlider() {
        GameObject* root = Node("slider", nullptr, {0, 0}, {400, 40});
        root->AddComponent<Image>();
        auto* slider = root->AddComponent<Slider>();
        GameObject* fillArea = Node("fillArea", root->transform(), {0, 0}, {0, 0});
        static_cast<RectTransform*>(fillArea->transform())->Stretch();
        GameObject* fill = Node("fill", fillArea->transform(), {0, 0}, {0, 0});
        fill->AddComponent<Image>()->SetRaycastTarget(false);
        GameObject* handleArea = Node("handleArea", root->transform(), {0, 0}, {0, 0});
        static_cast<RectTransform*>(handleArea->transform())->Stretch();
        GameObject* handle = Node("handle", handleArea->transform(), {0, 0}, {40, 60});
        handle->AddComponent<Image>();
        auto* fillRt = static_cast<RectTransform*>(fill->transform());
        auto* handleRt = static_cast<RectTransform*>(handle->transform());
        slider->SetFillRect(fillRt);
        slider->SetHandleRect(handleRt);
        return {slider, fillRt, handleRt};
    }
};

TEST_F(SliderTest, PressDragAndReleaseEvents) {
    SliderRig rig = MakeSlider();
    Slider* s = rig.slider;
    std::vector<std::string> log;
    std::vector<float> values;
    s->onPointerDown.Add([&] { log.push_back("down"); });
    s->onPointerUp.Add([&] { log.push_back("up"); });
    s->onValueChanged.Add([&](float v) { values.push_back(v); });
    Frame();

    // Press at three quarters: the value jumps there on the press, before any drag.
    Down(Screen({100, 0}));
    Frame();
    ASSERT_EQ(log, std::vector<std::string>{"down"});
    EXPECT_NEAR(s->Value(), 0.75f, 1e-3f);
    EXPECT_NEAR(rig.fill->AnchorMax().x, 0.75f, 1e-3f);
    EXPECT_NEAR(rig.handle->AnchorMin().x, 0.75f, 1e-3f);
    // Dragging past the end clamps; the finger may leave the slider's height.
    MoveTo(Screen({-100, 0}));
    Frame();
    EXPECT_NEAR(s->Value(), 0.25f, 1e-3f);
    MoveTo(Screen({900, 200}));
    Frame();
    EXPECT_FLOAT_EQ(s->Value(), 1.0f);
    Up(Screen({900, 200}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    ASSERT_EQ(values.size(), 3u);

    // Grabbing the handle does not jump: the handle keeps its offset under the finger.
    s->SetValue(0.5f);
    Down(Screen({10, 0}));  // on the handle, 10 right of its centre
    Frame();
    EXPECT_FLOAT_EQ(s->Value(), 0.5f);
    MoveTo(Screen({50, 0}));
    Frame();
    EXPECT_NEAR(s->Value(), 0.6f, 1e-3f);
    // Hidden while held: it counts as released, so nothing stays "held".
    s->gameObject()->SetActive(false);
    EXPECT_EQ(log.back(), "up");
    EXPECT_FALSE(s->IsHeld());
    s->gameObject()->SetActive(true);
    Up(Screen({50, 0}));
    Frame();
    EXPECT_EQ(log.size(), 4u);

    // Not interactable: no events, no change.
    s->SetInteractable(false);
    Tap(Screen({-150, 0}));
    EXPECT_EQ(log.size(), 4u);
    EXPECT_NEAR(s->Value(), 0.6f, 1e-3f);

    // Whole numbers and a range; setting the same value again raises nothing.
    s->SetInteractable(true);
    s->SetRange(0, 10);
    s->SetWholeNumbers(true);
    values.clear();
    s->SetValue(3.4f);
    s->SetValue(3.0f);
    EXPECT_EQ(values, std::vector<float>{3.0f});
}

TEST_F(WidgetTest, InputFieldTypesAndEndsEditing) {
    Image* bg = Box("field", nullptr, {0, 0}, {500, 90});
    auto* field = bg->gameObject()->AddComponent<InputField>();
    Text* text = Node("text", bg->transform(), {0, 0}, {480, 80})->AddComponent<Text>();
    field->SetTextComponent(text);
    Text* hint = Node("hint", bg->transform(), {0, 0}, {480, 80})->AddComponent<Text>();
    hint->SetText("Enter hex");
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    Frame();
    EXPECT_TRUE(hint->gameObject()->ActiveSelf());

    Tap(Screen({0, 0}));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    Input::PushText("ff8<b>");
    Frame();
    Input::PushText("0zzzz");
    Frame();
    EXPECT_EQ(field->GetText(), "ff8<b>") << "six code points at most";
    EXPECT_EQ(text->GetText(), "ff8<b>");
    EXPECT_FALSE(hint->gameObject()->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        Input::PushKey(8);  // backspace
        Frame();
    }
    EXPECT_EQ(field->GetText(), "ff8");
    Input::PushText("80c");
    Input::PushKey(13);  // return
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    ASSERT_EQ(ended, std::vector<std::string>{"ff880c"});

    // A tap elsewhere ends the edit too; Escape restores the text from before.
    Tap(Screen({0, 0}));
    Input::PushText("x");
    Frame();
    Tap(Screen({0, 600}));
    EXPECT_FALSE(field->IsFocused());
    ASSERT_EQ(ended.size(), 2u);
    Tap(Screen({0, 0}));
    Input::PushKey(8);
    Frame();
    Input::PushKey(27);
    Frame();
    EXPECT_EQ(ended.back(), "ff880c");
    EXPECT_EQ(field->GetText(), "ff880c");

    // Content types filter what may be typed.
    EXPECT_TRUE(InputField::Accepts(ContentType::IntegerNumber, U"", '-'));
    EXPECT_FALSE(InputField::Accepts(ContentType::IntegerNumber, U"1", '-'));
    EXPECT_FALSE(InputField::Accepts(ContentType::DecimalNumber, U"1.5", '.'));
    EXPECT_FALSE(InputField::Accepts(ContentType::Alphanumeric, U"", ' '));
    EXPECT_FALSE(InputField::Accepts(ContentType::Standard, U"", '\n'));
}

TEST_F(WidgetTest, ScrollViewDragsWithInertiaAndTakesThePressFromButtons) {
    // A 400 x 400 vertical view over 1200-tall content, top aligned.
    GameObject* view = Node("view", nullptr, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Node("content", view->transform(), {0, 0}, {400, 1200});
    auto* crt = static_cast<RectTransform*>(content->transform());
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1200});
    crt->SetAnchoredPosition({0, 0});
    scroll->SetContent(crt);
    scroll->SetHorizontal(false);
    Image* item = Box("item", content->transform(), {0, 0}, {300, 100});
    auto* itemRt = static_cast<RectTransform*>(item->transform());
    itemRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    itemRt->SetAnchoredPosition({0, -100});
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";

    // A tap on the item clicks it.
    Tap(Screen({0, 100}));
    EXPECT_EQ(clicks, 1);

    // A drag that starts on the item scrolls instead, and never clicks.
    Drag(Screen({0, 100}), Screen({0, 300}), 10);
    EXPECT_EQ(clicks, 1);
    const float afterDrag = crt->AnchoredPosition().y;
    EXPECT_GT(afterDrag, 150.0f);
    // Inertia carries it further, then it slows to a stop.
    Frame(5);
    EXPECT_GT(crt->AnchoredPosition().y, afterDrag);
    Frame(240);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    EXPECT_LE(crt->AnchoredPosition().y, 800.0f + 0.5f) << "elastic: back inside the bounds";

    // Dragged past the end, it springs back.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(crt->AnchoredPosition().y, 800.0f, 1e-3f);
    Drag(Screen({0, -100}), Screen({0, 200}), 6);
    EXPECT_GT(crt->AnchoredPosition().y, 800.0f);
    Frame(120);
    EXPECT_NEAR(crt->AnchoredPosition().y, 800.0f, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3f);

    // Clamped movement never leaves the bounds.
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetVerticalNormalizedPosition(1);
    Drag(Screen({0, 0}), Screen({0, -300}), 6);
    EXPECT_NEAR(crt->AnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(crt->AnchoredPosition().x, 0.0f) << "horizontal movement is off";
}

}  // namespace uitest
