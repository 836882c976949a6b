#include "play/ColourPickerController.h"

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "play/SVImageControl.h"

namespace spindle {

using engine::Color;

namespace {
std::shared_ptr<engine::Texture2D> MakeTexture(int w, int h, const char* name) {
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    tex->SetName(name);
    return tex;
}
// Shows the whole texture on the image.
void Show(const engine::Ref<engine::Image>& img, const std::shared_ptr<engine::Texture2D>& tex) {
    if (!img || !tex) return;
    engine::SpriteFrame f;
    f.texture = tex;
    f.size = {static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    img->SetSprite(f);
}
}  // namespace

void ColourPickerController::Start() {
    CreateHueImage();
    CreateSVImage();
    CreateOutputImage();
    UpdateOutputImage();
}

void ColourPickerController::CreateHueImage() {
    hueTex = MakeTexture(1, HUE_TEXELS, "HueTexture");
    for (int i = 0; i < HUE_TEXELS; ++i)
        hueTex->SetPixel(0, i, Color::HSVToRGB(static_cast<float>(i) / HUE_TEXELS, 1, 1));
    hueTex->Apply();
    CurHue = 0;
    Show(hueRawImg, hueTex);
}

void ColourPickerController::CreateSVImage() {
    svTex = MakeTexture(SV_TEXELS, SV_TEXELS, "SatValTexture");
    DrawSVImage();
    CurSat = 0;
    CurVal = 0;
    Show(satValRawImg, svTex);
    // The ring starts on the colour it shows (black, the lower left).
    if (svImageControl) svImageControl->PlaceMarker(CurSat, CurVal);
}

void ColourPickerController::DrawSVImage() {
    if (!svTex) return;
    // Saturation grows to the right, value upwards (rows are bottom first).
    for (int y = 0; y < SV_TEXELS; ++y)
        for (int x = 0; x < SV_TEXELS; ++x)
            svTex->SetPixel(x, y,
                            Color::HSVToRGB(CurHue, engine::Clamp01(static_cast<float>(x) / SV_TEXELS),
                                            engine::Clamp01(static_cast<float>(y) / SV_TEXELS)));
    svTex->Apply();
}

void ColourPickerController::CreateOutputImage() {
    outputTex = MakeTexture(1, HUE_TEXELS, "OutputTexture");
    Show(outputRawImg, outputTex);
}

void ColourPickerController::UpdateOutputImage() {
    const Color c = CurColor();
    if (outputTex) {
        for (int i = 0; i < HUE_TEXELS; ++i) outputTex->SetPixel(0, i, c);
        outputTex->Apply();
    }
    if (hexInputField) hexInputField->SetTextWithoutNotify(Color::ToHtmlStringRGB(c));
}

void ColourPickerController::UpdateSVImage() {
    if (hueSlider) CurHue = hueSlider->Value();
    DrawSVImage();
    UpdateOutputImage();
}

void ColourPickerController::SetSV(float s, float v) {
    CurSat = s;
    CurVal = v;
    UpdateOutputImage();
}

void ColourPickerController::OnColourHexInputFieldEndEdit() {
    if (!hexInputField) return;
    Color c;
    if (!Color::TryParseHtml(hexInputField->GetText(), c)) {
        // Refused: the field goes back to the colour in use.
        UpdateOutputImage();
        return;
    }
    Color::RGBToHSV(c, CurHue, CurSat, CurVal);
    // The slider's binding redraws the square for the new hue (unless the hue is unchanged).
    if (hueSlider) hueSlider->SetValue(CurHue);
    DrawSVImage();
    if (svImageControl) svImageControl->PlaceMarker(CurSat, CurVal);
    UpdateOutputImage();
}

}  // namespace spindle
