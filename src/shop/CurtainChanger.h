#pragma once
// The window curtain of the workshop: a skeleton whose skin is the curtain
// item's skin name; a new skin opens with the "open" animation. Curtain 0 is
// no curtain (the object is switched off). The parent object is stretched so
// the curtain's design width spans the camera's visible width.
// Lifecycle: Awake takes the skeleton; Start fits the width.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SkeletonAnimation;
}  // namespace engine

namespace spindle {

class CurtainChanger : public engine::Component {
public:
    // Curtain items 1..14 have a skin each; 14 and above show "Spider".
    static constexpr int SKIN_COUNT = 14;
    // The skin name of curtain item `index` ("" for 0 or below: no curtain).
    static std::string_view SkinName(int index);

    // Scene data: the width the curtain is drawn for, in world units of its
    // unscaled skeleton (the workshop picture's width), and the camera.
    float designWidth = 4.5f;
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override;
    void Start() override { FillWidthScreen(); }

    // Applies curtain item `index`: 0 (or below) switches the curtain off,
    // any other selects its skin and opens it.
    void ChangeCurtain(int index);
    // Shows skin `name` and plays "open" once; nothing when already showing it.
    void ChangeSkin(const std::string& name);
    // Parent's local scale x = visible width / design width + 0.002 (no seam at the edges).
    void FillWidthScreen();
    // The skin on show ("" when the curtain is off).
    std::string CurrentSkin() const;

private:
    engine::Ref<engine::SkeletonAnimation> skeleton_;
};

}  // namespace spindle
