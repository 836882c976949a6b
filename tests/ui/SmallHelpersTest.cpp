/*
 * Checks a manager that slides UI rectangles by named records, and a component that writes the
 * graphics API's name into the Text on its own object. The slide cases and the label without a
 * context run on the shared engine fixture and step it with Tick. The last case builds an engine
 * of its own on a headless SDL platform, so that there is a real context for the label to name.
 */
#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/render/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"
#include "ui/MoveUIManager.h"
#include "ui/TextShowGraphicPlatform.h"

using namespace engine;
using namespace spindle;

namespace {

// The slides, and the graphics label without and with a context.
class MoveUIManagerTest : public testing_support::EngineTest {};

TEST_F(MoveUIManagerTest, SlidesEveryRecordOfTheNameAndIgnoresUnknownNames) {
    auto* canvas = UiFactory::CreateCanvas("Canvas");
    auto* m = GameObject::Create("MoveUI")->AddComponent<MoveUIManager>();
    EXPECT_EQ(MoveUIManager::instance.Get(), m);
    // After the name come the start and end offsets, the duration and the ease, so StartOrEnd::end
    // takes "drawer" to x 0 and "bar" to y 300.
    m->moveUI = {{"drawer", -400, 0, 0.5f, Ease::Linear}, {"bar", 0, 300, 0.25f, Ease::OutQuad}};
    RectTransform* drawer = UiFactory::Rect(UiFactory::CreateObject("Drawer", canvas->transform()));
    drawer->SetAnchoredPosition({-400, 50});

    m->MoveX("drawer", drawer, StartOrEnd::end);
    // Halfway from -400 to 0 is -200; one frame moves 400 / 30, about 13 units, so the tolerance
    // of 15 allows a frame either way.
    Tick(15);  // a quarter second of a linear half second
    EXPECT_NEAR(drawer->AnchoredPosition().x, -200, 15);
    // That makes 35 frames, past the 30 the slide lasts, so the end value must now be exact.
    Tick(20);
    EXPECT_FLOAT_EQ(drawer->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(drawer->AnchoredPosition().y, 50);

    m->MoveY("bar", drawer, StartOrEnd::end);
    m->MoveX("nothing", drawer, StartOrEnd::start);
    Tick(20);
    EXPECT_FLOAT_EQ(drawer->AnchoredPosition().y, 300);
    EXPECT_FLOAT_EQ(drawer->AnchoredPosition().x, 0);
}

TEST_F(MoveUIManagerTest, GraphicsLabelNamesTheDevice) {
    auto* canvas = UiFactory::CreateCanvas("Canvas");
    Text* t = UiFactory::CreateText(canvas->transform(), "Platform", "?", 30, {300, 60});
    t->gameObject()->AddComponent<TextShowGraphicPlatform>();
    Tick();
    // No context here.
    EXPECT_EQ(t->GetText(), "Null");
}

TEST(GraphicsLabelTest, AnOffscreenContextIsOpenGLES3) {
    Time::Reset();
    auto eng = std::make_unique<Engine>(
        std::make_unique<SdlPlatform>(PlatformConfig{.width = 64, .height = 64, .headless = true}));
    ASSERT_TRUE(eng->GetPlatform().HasGraphics());
    auto* canvas = UiFactory::CreateCanvas("Canvas");
    Text* t = UiFactory::CreateText(canvas->transform(), "Platform", "?", 30, {300, 60});
    t->gameObject()->AddComponent<TextShowGraphicPlatform>();
    eng->Tick(1.0f / 60.0f);
    EXPECT_EQ(t->GetText(), "OpenGLES3");
    EXPECT_NE(SystemInfo::GraphicsDeviceVersion().find("OpenGL ES 3"), std::string::npos);
}

}  // namespace
