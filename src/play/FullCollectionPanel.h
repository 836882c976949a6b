#pragma once
// The notice that every place on the collection shelves is taken, shown when
// the player tries to keep a piece; its OK button closes it.
// Lifecycle: Awake (button), OnEnable (the card pops in).
#include "engine/core/Ref.h"
#include "ui/ShowHidable.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace spindle {

class FullCollectionPanel : public ShowHidable {
public:
    // Scene-set.
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Transform> card;  // popped in when shown

    // Builds the notice under `canvasParent` (full screen), hidden.
    static FullCollectionPanel* Build(engine::Transform* canvasParent);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace spindle
