#include "ui/ToastMessage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace spindle {

void ToastMessage::Awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_.Get() != this)
        engine::Destroy(gameObject());
}

void ToastMessage::ShowToast(const std::string& msg, std::optional<engine::Color> color, int size, float showTime) {
    if (engine::Text* t = txtMessage.Get()) {
        t->SetText(msg);
        t->SetColor(color.value_or(engine::Color(1, 1, 1, 1)));
        t->SetFontSize(size);
    }
    StopAllRoutines();
    StartRoutine(Toast(showTime), "Toast");
}

engine::Routine ToastMessage::Toast(float showTime) {
    if (engine::Image* bg = bgImage.Get()) bg->gameObject()->SetActive(true);
    SetAlpha(1);
    co_await engine::Seconds(showTime);
    // The fade runs for a quarter of a second but is measured against the show
    // time, so a toast leaves from part-way down rather than from clear.
    float elapsed = 0;
    while (elapsed < FADE_SECONDS) {
        SetAlpha(1 - (showTime > 0 ? std::clamp(elapsed / showTime, 0.0f, 1.0f) : 1.0f));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    SetAlpha(0);
    co_await engine::NextFrame();
    if (engine::Image* bg = bgImage.Get()) bg->gameObject()->SetActive(false);
}

void ToastMessage::SetAlpha(float alpha) {
    if (engine::Image* bg = bgImage.Get()) bg->SetAlpha(alpha);
    if (engine::Text* t = txtMessage.Get()) t->SetAlpha(alpha);
}

}  // namespace spindle
