#pragma once
// Writes the graphics device type ("OpenGLES3") into the text on its object,
// for the settings and debug screens. Lifecycle: Start.
#include "engine/core/Component.h"
#include "engine/render/SystemInfo.h"
#include "engine/ui/Text.h"

namespace spindle {

class TextShowGraphicPlatform : public engine::Component {
public:
    void Start() override {
        if (auto* t = GetComponent<engine::Text>()) t->SetText(engine::SystemInfo::GraphicsDeviceTypeName());
    }
};

}  // namespace spindle
