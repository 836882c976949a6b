// The whole frame through the engine: the renderer runs before later render
// hooks, so a screenshot taken there holds the finished frame, top row first.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "GlFixture.h"
#include "engine/app/Engine.h"
#include "engine/app/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The test program's context, lent to an Engine without handing over ownership.
class BorrowedPlatform : public Platform {
public:
    explicit BorrowedPlatform(Platform& p) : p_(p) {}
    bool PumpEvents() override { return p_.PumpEvents(); }
    void Present() override { p_.Present(); }
    int Width() const override { return p_.Width(); }
    int Height() const override { return p_.Height(); }
    bool HasGraphics() const override { return p_.HasGraphics(); }
    float FrameSeconds() override { return 1.0f / 60.0f; }
    bool IsHeadless() const override { return true; }

private:
    Platform& p_;
};

TEST(EngineFrameTest, ScreenshotHookSeesCamerasThenOverlaysTopRowFirst) {
    Time::Reset();
    auto& gl = *rendertest::GlEnvironment::platform;
    const int w = gl.Width(), h = gl.Height();
    const std::string path = (std::filesystem::temp_directory_path() / "render_engine_frame.png").string();
    std::filesystem::remove(path);
    {
        Engine eng(std::make_unique<BorrowedPlatform>(gl));
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 1;
        cam->backgroundColor = Color(0, 0, 1, 1);
        // A red sprite over the top half of the view.
        auto tex = std::make_shared<Texture2D>(1, 1);
        tex->SetPixel(0, 0, Color(1, 0, 0, 1));
        auto* top = GameObject::Create("top");
        top->transform()->SetPosition({0, 0.5f, 0});
        top->transform()->SetLocalScale({4, 1, 1});
        top->AddComponent<SpriteRenderer>(Sprite::Create(tex, {}, {0.5f, 0.5f}, 1.0f));
        // An overlay (where canvases draw) covering the bottom-left quarter in green.
        auto ui = std::make_shared<Material>("Sprites/Default");
        const int overlay = FrameRenderer::AddOverlay(0, [&](int ow, int oh) {
            Graphics::SetViewProjection(Matrix4x4(1.0f), glm::ortho(0.0f, float(ow), 0.0f, float(oh), -1.0f, 1.0f));
            const float x = ow / 2.0f, y = oh / 2.0f;
            const Color g(0, 1, 0, 1);
            const SpriteVertex q[4] = {
                {{0, 0, 0}, {0, 0}, g}, {{0, y, 0}, {0, 1}, g}, {{x, y, 0}, {1, 1}, g}, {{x, 0, 0}, {1, 0}, g}};
            SpriteBatch::AddQuad(*ui, nullptr, q);
        });
        eng.AddPhaseHook(FramePhase::Render, [&](float) {
            if (Time::FrameCount() == 2) { EXPECT_TRUE(Screenshot::CaptureFramebuffer(w, h, path)); }
        });
        eng.Run(2, 1.0f / 60.0f);
        FrameRenderer::RemoveOverlay(overlay);
    }
    int iw = 0, ih = 0, c = 0;
    stbi_uc* px = stbi_load(path.c_str(), &iw, &ih, &c, 4);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(iw, w);
    ASSERT_EQ(ih, h);
    auto at = [&](int x, int yFromTop) {
        const stbi_uc* p = px + (static_cast<size_t>(yFromTop) * iw + x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(w / 2, h / 4), (std::array<int, 3>{255, 0, 0}));          // top half: the sprite
    EXPECT_EQ(at(w / 4, 3 * h / 4), (std::array<int, 3>{0, 255, 0}));      // bottom left: the overlay
    EXPECT_EQ(at(3 * w / 4, 3 * h / 4), (std::array<int, 3>{0, 0, 255}));  // bottom right: clear colour
    stbi_image_free(px);
}

}  // namespace
