// Draws a canvas on a real offscreen GL context and reads the screen back.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRenderer.h"

namespace uitest {

using namespace engine;

TEST(UiDrawTest, CanvasDrawsInOrderClipsMasksAndBatchesTheAtlas) {
    Time::Reset();
    Input::Reset();
    // A fifth of the reference size: one screen pixel is five canvas units.
    Engine eng(std::make_unique<SdlPlatform>(PlatformConfig{.width = 216, .height = 384, .headless = true}));
    ASSERT_TRUE(eng.GetPlatform().HasGraphics());
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    UiFactory::Rect(UiFactory::CreateImage(root, "blue", "", {0, 0}, Color(0, 0, 1, 1), 0))->Stretch();
    UiFactory::CreateImage(root, "red", "", {540, 960}, Color(1, 0, 0, 1), 0);
    GameObject* window = UiFactory::CreateObject("window", root, {200, 200});
    UiFactory::Rect(window)->SetAnchoredPosition({-300, 500});
    window->AddComponent<RectMask2D>();
    UiFactory::CreateImage(window->transform(), "green", "", {600, 200}, Color(0, 1, 0, 1), 0);
    Image* hidden = UiFactory::CreateImage(root, "hidden", "", {200, 200}, Color(1, 1, 0, 1), 0);
    UiFactory::Rect(hidden)->SetAnchoredPosition({300, -600});
    hidden->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    Text* label = UiFactory::CreateText(root, "label", "W", 400, {500, 500}, Color::Black());
    UiFactory::Rect(label)->SetAnchoredPosition({0, -600});
    // A clear panel over everything (it only takes touches) is not shaded at all.
    UiFactory::Rect(UiFactory::CreateImage(root, "clear", "", {0, 0}, Color(1, 1, 1, 0), 0))->Stretch();

    std::vector<uint8_t> px(216 * 384 * 4);
    int drawCalls = -1, graphics = -1;
    eng.AddPhaseHook(FramePhase::Render, [&](float) {
        drawCalls = Graphics::Stats().drawCalls;
        graphics = UiRenderer::LastStats().graphics;
        glReadPixels(0, 0, 216, 384, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    });
    eng.Tick(1.0f / 60.0f);
    // Screen pixel of a canvas point measured from the centre.
    auto at = [&](float cx, float cy) {
        const int x = static_cast<int>((cx + 540) / 5), y = static_cast<int>((cy + 960) / 5);
        const uint8_t* p = &px[(static_cast<size_t>(y) * 216 + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    using C = std::array<int, 3>;
    EXPECT_EQ(at(-450, 0), (C{0, 0, 255})) << "backdrop";
    EXPECT_EQ(at(0, 0), (C{255, 0, 0})) << "drawn over the backdrop";
    EXPECT_EQ(at(-300, 500), (C{0, 255, 0})) << "inside the mask";
    EXPECT_EQ(at(-450, 500), (C{0, 0, 255})) << "the green child is cut off by the mask";
    EXPECT_EQ(at(300, -600), (C{0, 0, 255})) << "a group at alpha 0 draws nothing";
    int dark = 0;
    for (float x = -200; x < 200; x += 5)
        for (float y = -800; y < -400; y += 5)
            if (at(x, y)[2] < 60) ++dark;
    EXPECT_GT(dark, 200) << "the glyph is drawn";
    // The two large plain colours go in one call without the atlas, the label in one, the masked child in one.
    EXPECT_EQ(drawCalls, 3);
    EXPECT_EQ(graphics, 4) << "blue, red, green and the label; neither the group at alpha 0 nor the clear panel";
}

TEST(UiDrawTest, ALargePlainColourDrawsTheSamePixelsAsASmallOne) {
    Time::Reset();
    Input::Reset();
    Engine eng(std::make_unique<SdlPlatform>(PlatformConfig{.width = 216, .height = 384, .headless = true}));
    ASSERT_TRUE(eng.GetPlatform().HasGraphics());
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    UiFactory::Rect(UiFactory::CreateImage(canvas->transform(), "under", "", {0, 0}, Color(0.1f, 0.7f, 0.3f, 1), 0))
        ->Stretch();
    // Large, it is drawn without reading the atlas; small, through its white block.
    Image* veil = UiFactory::CreateImage(canvas->transform(), "veil", "", {0, 0}, Color(0.9f, 0.2f, 0.55f, 0.37f), 0);
    std::array<uint8_t, 4> px{};
    eng.AddPhaseHook(FramePhase::Render,
                     [&](float) { glReadPixels(108, 192, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data()); });
    UiFactory::Rect(veil)->Stretch();
    eng.Tick(1.0f / 60.0f);
    const std::array<uint8_t, 4> large = px;
    UiFactory::Rect(veil)->Place({0.5f, 0.5f}, {0, 0}, {20, 20});
    eng.Tick(1.0f / 60.0f);
    EXPECT_EQ(px, large);
    EXPECT_NE(large[1], 179) << "the veil is drawn";
}

}  // namespace uitest
