#pragma once
// The shared five-star rating prompt the results screen shows once, after
// the player's fifth product. Four or five stars hand the player to the
// store's in-app review (the branded curtain covers the wait); three or
// fewer only thank them. Either way the prompt ends in the home scene.
// Lifecycle: Awake (buttons), OnEnable (five stars, review information asked for).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace spindle {

class RatingPanel : public ShowHidable {
public:
    // Scene data.
    std::vector<engine::Ref<engine::Button>> starButtons;  // the five stars, in order
    engine::Ref<engine::GameObject> thankYouObj, commentObj;
    std::string starOnSprite = "icon_star", starOffSprite = "icon_star_empty";
    engine::Ref<engine::Button> notNowBtn, submitBtn;

    // Where the prompt goes when there is no home scene in this build (the play scene sets it).
    static inline std::function<void()> homeFallback;

    // Builds the prompt under the shared canvas, hidden.
    static RatingPanel* Build(engine::Transform* parent);

    int Rate() const { return rate; }
    void OnClickStar(int index);
    void OnClickNotNow();
    void OnClickSubmit();

    void Awake() override;
    void OnEnable() override;

private:
    void SubmitCompleted();
    void GoHome();
    int rate = 5;
    bool leaving_ = false;
};

}  // namespace spindle
