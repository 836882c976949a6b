#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Solid(const Color& c) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, c);
    tex->SetFilterMode(FilterMode::Point);
    return Sprite::Create(tex, {}, {0.5f, 0.5f}, 2.0f);  // one world unit square
}

std::array<int, 4> Texel(const ImageData& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

class FrameRendererTest : public rendertest::SceneTest {
protected:
    void SetUp() override {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 2;  // 4 x 4 world units on a 32 x 32 target: 8 px per unit
        cam->backgroundColor = Color(0, 0, 1, 1);
        cam->targetTexture = std::make_shared<RenderTexture>(32, 32, 24);
    }
    SpriteRenderer* AddSprite(const char* name, const Color& c, Vector3 pos, int order) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>(Solid(c));
        sr->sortingOrder = order;
        return sr;
    }
    ImageData Render() {
        FrameRenderer::RenderCamera(*cam);
        auto img = Graphics::ReadPixels(*cam->targetTexture);
        EXPECT_TRUE(img);
        return img ? *img : ImageData{};
    }
    Camera* cam = nullptr;
};

TEST_F(FrameRendererTest, SortingOrderDecidesOverlapsAndOpaqueDepthHidesWhatIsBehind) {
    AddSprite("red", Color(1, 0, 0, 1), {0, 0, 0}, 5);
    AddSprite("green", Color(0, 1, 0, 1), {0.5f, 0, 0}, 1);  // made later but drawn first
    // An opaque yellow square in front of the sprites' right half, at the top right.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    auto* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0.75f, 0.25f, -1});
    wall->AddComponent<MeshFilter>(mesh);
    auto yellow = std::make_shared<Material>("Unlit/Color");
    yellow->SetColor(Color(1, 1, 0, 1));
    wall->AddComponent<MeshRenderer>(yellow);

    const ImageData img = Render();
    const std::array<int, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yel{255, 255, 0, 255};
    // Pixel centre (16 + 8x, 16 + 8y) is world (x, y).
    EXPECT_EQ(Texel(img, 17, 15), red);    // both sprites: the higher order is on top
    EXPECT_EQ(Texel(img, 22, 15), green);  // only green
    EXPECT_EQ(Texel(img, 24, 20), yel);    // the opaque square in front of green
    EXPECT_EQ(Texel(img, 2, 30), blue);    // the clear colour
    EXPECT_EQ(Graphics::ActiveRenderTarget(), nullptr);
}

TEST_F(FrameRendererTest, FlippedSpriteMirrorsAboutItsPivotAndHiddenOnesDrawNothing) {
    // Left half red, right half green; pivot at the left edge.
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color(1, 0, 0, 1));
    tex->SetPixel(1, 0, Color(0, 1, 0, 1));
    tex->SetFilterMode(FilterMode::Point);
    auto* go = GameObject::Create("flip");
    auto* sr = go->AddComponent<SpriteRenderer>(Sprite::Create(tex, {}, {0, 0.5f}, 1.0f));
    sr->flipX = true;  // now spans world x -2..0, green on the left
    ImageData img = Render();
    EXPECT_EQ(Texel(img, 2, 16), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Texel(img, 12, 16), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Texel(img, 20, 16), (std::array<int, 4>{0, 0, 255, 255}));
    go->SetActive(false);
    img = Render();
    EXPECT_EQ(Texel(img, 12, 16), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(FrameRendererTest, SpritesSharingATextureGoOutInOneDrawCall) {
    auto s = Solid(Color(1, 1, 1, 1));
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("s");
        go->transform()->SetPosition({i * 0.1f - 1, 0, 0});
        go->AddComponent<SpriteRenderer>(s);
    }
    Graphics::ResetStats();
    Render();
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
}

}  // namespace
