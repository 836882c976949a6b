#pragma once
// The one toast: a short message on a rounded bar that stays fully visible
// for its show time, then fades for a quarter of a second and goes. A new
// toast while one shows replaces the text and restarts the timing.
// Lifecycle: Awake (the first toast becomes Instance; a later one removes its
// own object).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace spindle {

class ToastMessage : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.25f;

    // Scene data: the background (its object is shown and hidden) and the message.
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Text> txtMessage;

    static ToastMessage* Instance() { return instance_.Get(); }

    // White text unless `color` is given.
    void ShowToast(const std::string& msg, std::optional<engine::Color> color = std::nullopt, int size = 28,
                   float showTime = 1.25f);

    void Awake() override;

private:
    engine::Routine Toast(float showTime);
    void SetAlpha(float alpha);
    static inline engine::Ref<ToastMessage> instance_;
};

}  // namespace spindle
