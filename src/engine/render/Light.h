#pragma once
// A directional light: shines along its transform's forward. The first
// enabled one sets the shader globals _LightDir, _LightColor (colour times
// intensity) and _AmbientColor before each camera draws; with none, a warm
// default key light from the upper left is used.
// Lifecycle: OnEnable / OnDisable list and unlist it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Light : public Component {
public:
    static constexpr Color kDefaultColor{1.0f, 0.96f, 0.9f, 1.0f};
    static constexpr Color kDefaultAmbient{0.38f, 0.36f, 0.4f, 1.0f};

    Color color = kDefaultColor;
    float intensity = 1.0f;
    Color ambient = kDefaultAmbient;

    // The light that lights the scene now, or nullptr.
    static Light* Main();
    // Sets the lighting globals from Main(), else the defaults.
    static void ApplyGlobals();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
