#pragma once
// Carries the pattern chosen on the home screen into the level.
// Lifecycle: Awake (first instance wins), OnDestroy.
#include "engine/core/Component.h"

namespace spindle {

class LevelManager : public engine::Component {
public:
    // The registered instance; found in the scene or created when missing.
    static LevelManager* Instance();
    // PatternShape::Current <- the pattern controller's chosen pattern.
    void Load();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline LevelManager* instance_ = nullptr;
};

}  // namespace spindle
