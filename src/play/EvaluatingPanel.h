#pragma once
// The results screen shown at the end of a level.
// Lifecycle: Awake (buttons).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class Image;
}  // namespace engine

namespace spindle {

class EvaluatingPanel : public engine::Component {
public:
    engine::Ref<engine::Text> accuracyText;
    engine::Ref<engine::Image> accuracyBar;
    engine::Ref<engine::Button> nextButton, replayButton;

    // Shows the verdict for `accuracy` (0..1).
    void StartEvaluating(float accuracy);
    float Accuracy() const { return accuracy; }

    void Awake() override;
    void OnNextClicked();
    void OnReplayClicked();

private:
    float accuracy = 0;
};

}  // namespace spindle
