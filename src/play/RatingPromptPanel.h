#pragma once
// A plain five-star rating prompt for the results screen to show after the
// fifth product while the game has no shared rating panel: five stars
// (all lit at first), "Not now" and "Submit", both of which go home.
// Lifecycle: Awake (buttons), OnEnable (the card pops in), Start (five stars).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

namespace spindle {

class RatingPromptPanel : public ShowHidable {
public:
    // Scene-set.
    std::vector<engine::Ref<engine::Button>> starButtons;  // the five stars, in order
    engine::Ref<engine::GameObject> thankYouObj, commentObj;
    engine::Ref<engine::Button> notNowBtn, submitBtn;
    engine::Ref<engine::Transform> card;

    // Builds the prompt under `canvasParent` (full screen), hidden.
    static RatingPromptPanel* Build(engine::Transform* canvasParent);

    int Rate() const { return rate; }
    // Lights the stars up to `index` (0..4) and picks the message.
    void OnClickStar(int index);
    void OnNotNowClicked();
    void OnSubmitClicked();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Leave();
    int rate = 5;
    bool leaving_ = false;
};

}  // namespace spindle
