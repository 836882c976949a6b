#pragma once
// Changes the name shown on the player's own leaderboard row (kept on this
// device only). A name is checked before it is stored: trimmed, 1 to
// MAX_NAME_LENGTH characters of valid UTF-8 with no control characters;
// anything else is refused with the toast "Invalid name".
// Lifecycle: Awake (fills the field with the stored name, buttons).
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace spindle {

class LeaderboardPanel;

class EditUsernamePanel : public ShowHidable {
public:
    static constexpr int MAX_NAME_LENGTH = 16;  // characters, not bytes
    static constexpr const char* INVALID_NAME = "Invalid name";

    // Scene-set.
    engine::Ref<engine::InputField> nameInputField;
    engine::Ref<engine::Button> doneBtn, closeBtn;
    engine::Ref<LeaderboardPanel> leaderboardPanel;

    // The name to store for `text`, or nullopt when it is refused.
    static std::optional<std::string> CheckName(const std::string& text);
    // The stored own name; a stored value that fails the check reads as the default.
    static std::string StoredName();

    void OnClickDoneBtn();
    void OnClickCloseBtn();

    void Awake() override;
};

}  // namespace spindle
