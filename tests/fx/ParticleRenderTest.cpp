#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// A real offscreen GL ES 3 context for the drawing tests of this program.
class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        platform = std::make_unique<SdlPlatform>(PlatformConfig{.width = 64, .height = 64, .headless = true});
    }
    void TearDown() override { platform.reset(); }
    static inline std::unique_ptr<SdlPlatform> platform;
};
[[maybe_unused]] auto* const env = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

std::array<int, 4> Texel(const ImageData& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

class ParticleRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        cam_ = go->AddComponent<Camera>();
        cam_->orthographic = true;
        cam_->orthographicSize = 2;  // 4 x 4 world units on 32 x 32 texels
        cam_->backgroundColor = Color(0, 0, 1, 1);
        cam_->targetTexture = std::make_shared<RenderTexture>(32, 32, 24);
    }
    void TearDown() override { World::Clear(); }
    ParticleSystem* MakeCloud(Vector3 at, Color c, int count) {
        auto* go = GameObject::Create("Cloud");
        go->transform()->SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->shape = ParticleShape::Point;
        ps->startSpeed = 0.0f;
        ps->startSize = 1.0f;
        ps->startColor = ps->startColorMax = c;
        go->AddComponent<ParticleSystemRenderer>();
        ps->Emit(count);
        return ps;
    }
    ImageData Render() {
        Graphics::ResetStats();
        FrameRenderer::RenderCamera(*cam_);
        auto img = Graphics::ReadPixels(*cam_->targetTexture);
        EXPECT_TRUE(img);
        return img ? *img : ImageData{};
    }
    Camera* cam_ = nullptr;
};

TEST_F(ParticleRenderTest, BillboardsDrawInOneCallPerSystem) {
    Render();
    const int base = Graphics::Stats().drawCalls;  // whatever the camera itself costs

    MakeCloud({-1, 0, 0}, Color(1, 0, 0, 1), 50);
    ImageData img = Render();
    EXPECT_EQ(Graphics::Stats().drawCalls - base, 1);
    EXPECT_EQ(Texel(img, 8, 16), (std::array<int, 4>{255, 0, 0, 255}));   // the cloud at x = -1
    EXPECT_EQ(Texel(img, 24, 16), (std::array<int, 4>{0, 0, 255, 255}));  // background
    EXPECT_EQ(Texel(img, 8, 28), (std::array<int, 4>{0, 0, 255, 255}));   // a unit quad ends 0.5 up

    // Systems with the same material and picture even share the call; a
    // local-space system follows its object's scale.
    ParticleSystem* green = MakeCloud({1, 0, 0}, Color(0, 1, 0, 1), 30);
    green->transform()->SetLocalScale(Vector3(2, 2, 2));
    img = Render();
    EXPECT_EQ(Graphics::Stats().drawCalls - base, 1);
    EXPECT_EQ(Texel(img, 24, 16), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Texel(img, 24, 22), (std::array<int, 4>{0, 255, 0, 255}));  // 0.75 up: inside the doubled quad
    EXPECT_EQ(Texel(img, 24, 26), (std::array<int, 4>{0, 0, 255, 255}));  // 1.3 up: outside
    const Bounds b = green->GetComponent<ParticleSystemRenderer>()->WorldBounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
    EXPECT_GE(b.extents.y, 1.0f);

    // A faded-out particle draws nothing and an empty system costs no call.
    green->Clear();
    img = Render();
    EXPECT_EQ(Graphics::Stats().drawCalls - base, 1);
    EXPECT_EQ(Texel(img, 24, 16), (std::array<int, 4>{0, 0, 255, 255}));
}

}  // namespace
