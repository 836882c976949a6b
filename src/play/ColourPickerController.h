#pragma once
// The free colour picker's model and textures: a hue strip (with its slider),
// a saturation/value square and a preview swatch with the colour as six
// hexadecimal digits. The colour is kept in HSV; it starts black.
// The scene binds the slider's value change to UpdateSVImage and the field's
// end of editing to OnColourHexInputFieldEndEdit.
// Lifecycle: Start (builds the three textures).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class InputField;
class Slider;
class Texture2D;
}  // namespace engine

namespace spindle {

class SVImageControl;

class ColourPickerController : public engine::Component {
public:
    static constexpr int HUE_TEXELS = 16;  // hue strip 1 x 16, preview 1 x 16
    static constexpr int SV_TEXELS = 16;   // saturation/value square 16 x 16

    // The picked colour, each 0..1.
    float CurHue = 0, CurSat = 0, CurVal = 0;

    // Scene-set.
    engine::Ref<engine::Image> hueRawImg, satValRawImg, outputRawImg;
    engine::Ref<engine::Slider> hueSlider;
    engine::Ref<engine::InputField> hexInputField;
    engine::Ref<SVImageControl> svImageControl;

    // RGB of the picked colour, alpha 1.
    engine::Color CurColor() const { return engine::Color::HSVToRGB(CurHue, CurSat, CurVal); }

    void Start() override;

    // The hue slider moved: take its value and redraw the square for it.
    void UpdateSVImage();
    void SetSV(float s, float v);
    // The hex field finished editing: an optional '#' and exactly 6 or 8 hex
    // digits pick that colour; anything else is refused and the field shows
    // the current colour again.
    void OnColourHexInputFieldEndEdit();

    const engine::Texture2D* HueTexture() const { return hueTex.get(); }
    const engine::Texture2D* SVTexture() const { return svTex.get(); }
    const engine::Texture2D* OutputTexture() const { return outputTex.get(); }

private:
    void CreateHueImage();
    void CreateSVImage();
    void CreateOutputImage();
    void DrawSVImage();
    void UpdateOutputImage();
    std::shared_ptr<engine::Texture2D> hueTex, svTex, outputTex;
};

}  // namespace spindle
