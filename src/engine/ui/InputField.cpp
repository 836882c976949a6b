/*
 * Runs one edit at a time on a UTF-8 string. Typing, SetText and a new character limit go through
 * Assign, which filters the whole string again and refreshes the display before it notifies. Focus
 * normally travels through the EventSystem: ActivateInputField selects the object, OnSelect calls
 * Begin, and losing the selection reaches End. The flag focused_ guards both Begin and End,
 * because they can be reached again through those selection callbacks.
 */
#include "engine/ui/InputField.h"

#include <cmath>
#include <cwctype>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// SDL keycodes of the editing keys.
constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyKeypadEnter = 0x40000058;

bool IsAsciiAlnum(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

// Judges one character by the characters already kept before it, so "a-1" as an integer drops the
// 'a' and still takes '-' as the first character. A lone "-" or "." passes, since it may be the
// start of a number being typed.
bool InputField::Accepts(ContentType type, const std::u32string& before, char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never go into a one-line field
    switch (type) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && before.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && before.empty()) ||
                   (c == '.' && before.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric: return IsAsciiAlnum(c);
        case ContentType::Name:
            // No leading and no double spaces; a trailing one must pass, or a second word could
            // not be typed.
            if (c == ' ') return !before.empty() && before.back() != U' ';
            return c == '\'' || c == '-' || std::iswalnum(static_cast<wint_t>(c));
    }
    return false;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    // Ends the edit before the base class disables, keeping the typed text and firing onEndEdit.
    if (focused_) End(false);
    Selectable::OnDisable();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    if (t) t->SetSupportRichText(false);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::SetCharacterLimit(int n) {
    limit_ = std::max(0, n);
    // Assigns the current text again so that a lower limit cuts it at once: "abcdef" with limit 4
    // becomes "abcd" and onValueChanged fires.
    SetText(text_);
}

// Refused characters don't count towards the limit: "1a-234" as an integer with limit 3 gives
// "123".
void InputField::Assign(std::u32string cps, bool notify) {
    std::u32string kept;
    for (char32_t c : cps) {
        if (limit_ > 0 && static_cast<int>(kept.size()) >= limit_) break;
        if (Accepts(contentType_, kept, c)) kept.push_back(c);
    }
    std::string next = EncodeUtf8(kept);
    // Update assigns on each focused frame, so without this return onValueChanged would fire every
    // frame.
    if (next == text_) return;
    text_ = std::move(next);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& t) { Assign(DecodeUtf8(t), true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Assign(DecodeUtf8(t), false); }

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    // When this object is already selected, or there is no event system, no OnSelect is expected,
    // so Begin is called directly.
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());  // calls OnSelect
    else
        Begin();
}

void InputField::DeactivateInputField() {
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);  // calls OnDeselect
    else if (focused_)
        End(false);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { Begin(); }
void InputField::OnDeselect() {
    if (focused_) End(false);
}

void InputField::Begin() {
    // A second Begin during an edit would overwrite original_, and Escape would then restore
    // half-typed text.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    focusTime_ = Time::UnscaledTime();
    Input::SetTextInputActive(true);
}

void InputField::End(bool revert) {
    if (!focused_) return;
    // Cleared before the selection is, because deselecting calls OnDeselect, which would run End
    // again and fire onEndEdit twice.
    focused_ = false;
    if (revert) SetText(original_);
    Input::SetTextInputActive(false);
    if (Image* c = caret_.Get()) c->gameObject()->SetActive(false);
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        End(false);
        return;
    }
    std::u32string cps = DecodeUtf8(text_);
    const std::u32string typed = DecodeUtf8(Input::TextInput());
    // Works on code points, so an "é" of two bytes goes in one press. The deletion comes before
    // this frame's typed characters are added.
    if (Input::GetKeyDown(kKeyBackspace) && !cps.empty()) cps.pop_back();
    cps += typed;
    Assign(std::move(cps), true);
    // Tested after Assign: Escape also discards what was typed in this frame, while Enter below
    // keeps it.
    if (Input::GetKeyDown(kKeyEscape)) {
        End(true);
        return;
    }
    if (Input::GetKeyDown(kKeyReturn) || Input::GetKeyDown(kKeyKeypadEnter)) {
        End(false);
        return;
    }
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* t = textComponent_.Get();
    if (!t) return;
    Image* caret = caret_.Get();
    if (!caret) {
        // Made on first use as a child of the text, so it moves with it.
        GameObject* go = GameObject::CreateWith<RectTransform>("Caret", t->transform());
        caret = go->AddComponent<Image>();
        caret->SetRaycastTarget(false);
        caret_ = caret;
    }
    float lineHeight = 0;
    const Vector2 at = t->CaretPosition(static_cast<int>(DecodeUtf8(text_).size()), &lineHeight);
    auto* rt = static_cast<RectTransform*>(caret->transform());
    const Vector2 pivot = static_cast<RectTransform*>(t->transform())->Pivot();
    rt->SetAnchors(pivot, pivot);  // anchored position = the text's local space
    rt->SetPivot({0.5f, 0});
    const float size = t->AppliedSize();
    // With size 40 the bar is 3.2 wide and 46 high, moved 2 right and 10 down; the minimum width
    // of 2 keeps it visible in small text.
    rt->SetSizeDelta({std::max(2.0f, size * 0.08f), size * 1.15f});
    rt->SetAnchoredPosition({at.x + size * 0.05f, at.y - size * 0.25f});
    caret->SetColor(caretColor_);
    // Counted from the moment of focus, so each edit starts with the caret shown, for 0.55 of
    // every second.
    const bool on = std::fmod(Time::UnscaledTime() - focusTime_, 1.0f) < 0.55f;
    caret->gameObject()->SetActive(on);
}

}  // namespace engine
