#pragma once
// A one-line text box. Tapping it focuses it (the platform starts text input,
// showing the on-screen keyboard on phones); typed text is appended up to the
// character limit and filtered by the content type; Backspace deletes, Enter
// or a tap elsewhere ends the edit (onEndEdit with the text), Escape ends it
// restoring the text it had when focused. The text component shows the text
// literally; the placeholder shows while it is empty.
// Lifecycle: Update (typing, caret), OnDisable (ends an edit in progress).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::string& GetText() const { return text_; }
    // Sets the text (trimmed to the limit and filtered); onValueChanged when it changed.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    // Code points; 0 is no limit.
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int n);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);
    Color CaretColor() const { return caretColor_; }
    void SetCaretColor(Color c) { caretColor_ = c; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Whether `c` may follow `before` under `type` (the filter typing goes through).
    static bool Accepts(ContentType type, const std::u32string& before, char32_t c);

private:
    void Assign(std::u32string cps, bool notify);
    void Begin();
    void End(bool revert);
    void Refresh();
    void PlaceCaret();

    std::string text_;
    std::string original_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Image> caret_;
    Color caretColor_ = Color(0.2f, 0.15f, 0.1f, 1);
    bool focused_ = false;
    float focusTime_ = 0;
};

}  // namespace engine
