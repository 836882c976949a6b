#include "shop/EditUsernamePanel.h"

#include <cstdint>

#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "shop/LeaderboardPanel.h"
#include "ui/AudioManager.h"
#include "ui/ToastMessage.h"

namespace spindle {

namespace {

// Decodes one UTF-8 character at text[i]; false for a malformed sequence.
bool NextCodePoint(const std::string& text, size_t& i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    if (extra == 4 || i + extra >= text.size()) return false;
    cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane.
    static constexpr uint32_t MIN[] = {0, 0x80, 0x800, 0x10000};
    if (cp < MIN[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
    return true;
}

bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::optional<std::string> EditUsernamePanel::CheckName(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t");
    std::string name = text.substr(first, last - first + 1);
    int count = 0;
    for (size_t i = 0; i < name.size();) {
        uint32_t cp = 0;
        if (!NextCodePoint(name, i, cp) || IsControl(cp)) return std::nullopt;
        if (++count > MAX_NAME_LENGTH) return std::nullopt;
    }
    return name;
}

std::string EditUsernamePanel::StoredName() {
    return CheckName(PrefManager::Username()).value_or(Utility::DEFAULT_USERNAME);
}

void EditUsernamePanel::Awake() {
    if (nameInputField) nameInputField->SetTextWithoutNotify(StoredName());
    engine::Ref<EditUsernamePanel> self(this);
    if (doneBtn)
        doneBtn->onClick.Add([self] {
            if (self) self->OnClickDoneBtn();
        });
    if (closeBtn)
        closeBtn->onClick.Add([self] {
            if (self) self->OnClickCloseBtn();
        });
}

void EditUsernamePanel::OnClickDoneBtn() {
    AudioManager::ButtonClick();
    const auto name = CheckName(nameInputField ? nameInputField->GetText() : std::string());
    if (!name) {
        if (ToastMessage* toast = ToastMessage::Instance()) toast->ShowToast(INVALID_NAME, std::nullopt, 28, 1.25f);
        return;
    }
    PrefManager::SetUsername(*name);
    if (nameInputField) nameInputField->SetTextWithoutNotify(*name);
    if (leaderboardPanel) leaderboardPanel->UpdatePlayerNameUI();
    Hide(true);
}

void EditUsernamePanel::OnClickCloseBtn() {
    AudioManager::ButtonClick();
    Hide(true);
}

}  // namespace spindle
