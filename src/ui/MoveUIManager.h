#pragma once
// Named slides for interface elements: each record moves an element's
// anchored x or y to its start or end value. For button events set up in the
// scenes. Lifecycle: Awake (registers the instance).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"

namespace engine {
class RectTransform;
}

namespace spindle {

struct MoveUI {
    std::string name;
    float start = 0;
    float end = 0;
    float duration = 0.3f;  // seconds
    engine::Ease easeType = engine::Ease::OutQuad;
};

enum class StartOrEnd { start = 0, end = 1 };

class MoveUIManager : public engine::Component {
public:
    static inline engine::Ref<MoveUIManager> instance;

    // Scene data.
    std::vector<MoveUI> moveUI;

    void Awake() override { instance = this; }

    // Every record called `name` slides `element`'s anchored x (MoveX) or y (MoveY).
    void MoveX(const std::string& name, engine::RectTransform* element, StartOrEnd startOrEnd);
    void MoveY(const std::string& name, engine::RectTransform* element, StartOrEnd startOrEnd);

private:
    void Move(const std::string& name, engine::RectTransform* element, StartOrEnd startOrEnd, int axis);
};

}  // namespace spindle
