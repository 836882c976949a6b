// The paint layer and the brush on a real offscreen GL context: clearing,
// the brush rectangles, stamps that land, stack and stay off screen, and
// copies that do not follow later strokes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/SdlPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "play/PaintShaders.h"
#include "play/Painter.h"
#include "play/PaintingController.h"
#include "PaintTestScene.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using spindle::Painter;
using spindle::PaintingController;

namespace {

using Texel = std::array<int, 4>;

Texel At(const engine::ImageData& img, Vector2 uv) {
    const int x = std::clamp(static_cast<int>(uv.x * img.width), 0, img.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * img.height), 0, img.height - 1);
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

class PaintLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        painttest::EnsureContext();
        ASSERT_TRUE(engine::Graphics::DeviceAvailable());
        engine::Screen::SetSize(1080, 1920);
        scene = painttest::BuildScene(kTextureSize);
        layer = scene.layer;
        painter = scene.painter;
    }
    void TearDown() override { engine::World::Clear(); }

    engine::ImageData Read(engine::RenderTexture& rt) {
        auto img = engine::Graphics::ReadPixels(rt);
        EXPECT_TRUE(img.has_value());
        return img ? *img : engine::ImageData{};
    }
    // A stamp at the screen pixel `px` on the plane of the workpiece's front.
    void StampAtPixel(Vector2 px, Color c) {
        painter->color = c;
        painter->Paint(scene.camera->ScreenToWorldPoint({px.x, px.y, scene.frontDistance}));
    }

    static constexpr int kTextureSize = 256;
    painttest::Scene scene;
    PaintingController* layer = nullptr;
    Painter* painter = nullptr;
};

TEST_F(PaintLayerTest, LayerStartsClearAndResetClearsItAgain) {
    const Texel clear{255, 255, 255, 0};
    auto check = [&](const char* when) {
        const engine::ImageData img = Read(*layer->mainTexture);
        ASSERT_EQ(img.width, kTextureSize);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.At(x, y);
                ASSERT_EQ((Texel{p[0], p[1], p[2], p[3]}), clear) << when << " at " << x << "," << y;
            }
    };
    check("after creation");
    StampAtPixel({540, 960}, Color(1, 0, 0, 1));
    ASSERT_NE(At(Read(*layer->mainTexture), scene.FrontUV()), clear);
    layer->ResetState();
    check("after ResetState");
}

TEST(PaintBrushRects, FiguresForTheScreen) {
    struct Case {
        Vector2 screen;
        float size, w, h;
        Vector4 rect, clamp;
    };
    const Case cases[] = {
        // The centre of a 1080 x 1920 screen with the default brush.
        {{540, 960},
         50,
         1080,
         1920,
         {0.4768519f, 0.4869792f, 0.0462963f, 0.0260417f},
         {0.4768519f, 0.4869792f, 0.5231481f, 0.5130208f}},
        // The lower-left corner: half the square is cut away on both axes.
        {{0, 0},
         50,
         1080,
         1920,
         {-25.0f / 1080, -25.0f / 1920, 50.0f / 1080, 50.0f / 1920},
         {0, 0, 25.0f / 1080, 25.0f / 1920}},
        // The upper-right corner.
        {{1080, 1920},
         50,
         1080,
         1920,
         {1055.0f / 1080, 1895.0f / 1920, 50.0f / 1080, 50.0f / 1920},
         {1055.0f / 1080, 1895.0f / 1920, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto r = Painter::ComputeBrushRects(c.screen, c.size, c.w, c.h);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(r.uvRect[i], c.rect[i], 1e-6f) << "rect " << i << " at " << c.screen.x;
            EXPECT_NEAR(r.uvClamp[i], c.clamp[i], 1e-6f) << "clamp " << i << " at " << c.screen.x;
        }
    }
}

TEST_F(PaintLayerTest, StampSetsTheBrushFiguresOnTheMaterial) {
    StampAtPixel({540, 960}, Color(0, 1, 0, 1));
    const Vector4 rect = painter->uvSpaceMaterial->GetVector("_BrushUVRect");
    const Vector4 want(0.4768519f, 0.4869792f, 0.0462963f, 0.0260417f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(rect[i], want[i], 2e-5f);
    EXPECT_EQ(painter->uvSpaceMaterial->GetColor("_BrushColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(painter->uvSpaceMaterial->GetTexture("_MainTex"), layer->mainTexture);
}

TEST_F(PaintLayerTest, PaintLandsWhereTheBrushWasAimed) {
    // Turn the workpiece so the aimed point is not where an unturned mesh
    // would have it, then aim at the screen projection of known surface points.
    scene.workpiece->transform()->SetLocalEulerAngles({37, 0, 0});
    for (const int vertex : scene.SampleSideVertices()) {
        layer->ResetState();
        const Vector3 world = scene.workpiece->transform()->TransformPoint(scene.mesh->Vertices()[vertex]);
        const Vector3 toCamera = scene.camera->transform()->Position() - world;
        const Vector3 normal = scene.workpiece->transform()->TransformDirection(scene.mesh->Normals()[vertex]);
        if (glm::dot(toCamera, normal) <= 0) continue;  // facing away: not in view
        painter->color = Color(0, 0, 1, 1);
        painter->Paint(world);
        const engine::ImageData img = Read(*layer->mainTexture);
        const Vector2 uv = scene.mesh->UV(0)[vertex];
        EXPECT_EQ(At(img, uv), (Texel{0, 0, 255, 255})) << "vertex " << vertex;
        // Far along the blank (a quarter of its length away) stays bare.
        const Vector2 away{uv.x > 0.5f ? uv.x - 0.3f : uv.x + 0.3f, uv.y};
        EXPECT_EQ(At(img, away)[3], 0) << "vertex " << vertex;
    }
}

TEST_F(PaintLayerTest, StampWhollyOffScreenChangesNothing) {
    StampAtPixel({540, 960}, Color(1, 0, 0, 1));
    const engine::ImageData before = Read(*layer->mainTexture);
    // Brush squares of 50 px centred just beyond every edge, and far away.
    for (const Vector2 px :
         {Vector2(-26, 960), Vector2(1106, 960), Vector2(540, -26), Vector2(540, 1946), Vector2(-5000, -5000)}) {
        StampAtPixel(px, Color(0, 1, 0, 1));
        const engine::ImageData after = Read(*layer->mainTexture);
        ASSERT_EQ(after.rgba, before.rgba) << "stamp at " << px.x << "," << px.y;
    }
}

TEST_F(PaintLayerTest, SecondStampLiesOverTheFirst) {
    StampAtPixel({540, 960}, Color(1, 0, 0, 1));
    EXPECT_EQ(At(Read(*layer->mainTexture), scene.FrontUV()), (Texel{255, 0, 0, 255}));
    StampAtPixel({540, 960}, Color(0, 0, 1, 1));
    EXPECT_EQ(At(Read(*layer->mainTexture), scene.FrontUV()), (Texel{0, 0, 255, 255}));
    // A half-transparent third colour is blended over what is there.
    StampAtPixel({540, 960}, Color(1, 1, 1, 0.5f));
    const Texel t = At(Read(*layer->mainTexture), scene.FrontUV());
    EXPECT_NEAR(t[0], 128, 2);
    EXPECT_NEAR(t[2], 255, 1);
    EXPECT_EQ(t[3], 255);
}

TEST_F(PaintLayerTest, CopyStaysIndependentOfLaterStrokes) {
    StampAtPixel({540, 960}, Color(1, 0, 0, 1));
    auto copy = layer->GetCopyTexture();
    ASSERT_TRUE(copy->IsCreated());
    EXPECT_NE(copy, layer->mainTexture);
    EXPECT_EQ(copy->Width(), kTextureSize);
    EXPECT_EQ(copy->GetWrapMode(), engine::TextureWrapMode::Repeat);
    const engine::ImageData atCopy = Read(*copy);
    EXPECT_EQ(At(atCopy, scene.FrontUV()), (Texel{255, 0, 0, 255}));

    StampAtPixel({540, 960}, Color(0, 1, 0, 1));
    EXPECT_EQ(Read(*copy).rgba, atCopy.rgba);
    layer->ResetState();
    EXPECT_EQ(Read(*copy).rgba, atCopy.rgba);
}

TEST_F(PaintLayerTest, SetTextureTakesOnlyCreatedTargets) {
    auto previous = layer->mainTexture;
    auto notCreated = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize);
    layer->SetTexture(notCreated);
    EXPECT_EQ(layer->mainTexture, previous);
    EXPECT_TRUE(previous->IsCreated());

    auto kept = layer->GetCopyTexture();
    layer->SetTexture(kept);
    EXPECT_EQ(layer->mainTexture, kept);
    EXPECT_FALSE(previous->IsCreated());  // the old layer is released
    auto* renderer = scene.workpiece->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->GetMaterial()->GetTexture("_PaintTex"), kept);
    // Strokes now go to the new layer.
    StampAtPixel({540, 960}, Color(0, 0, 1, 1));
    EXPECT_EQ(At(Read(*kept), scene.FrontUV()), (Texel{0, 0, 255, 255}));
}

TEST_F(PaintLayerTest, WorkpieceShowsThePaintOverTheWood) {
    StampAtPixel({540, 960}, Color(0, 0, 1, 1));
    // The same view, a tenth of the size, drawn into a target.
    auto view = std::make_shared<engine::RenderTexture>(108, 192, 24);
    ASSERT_TRUE(view->Create());
    scene.camera->targetTexture = view;
    scene.camera->backgroundColor = Color(0, 0, 0, 1);
    auto render = [&] {
        engine::FrameRenderer::RenderCamera(*scene.camera);
        return Read(*view);
    };
    auto isWood = [](Texel t) { return t[0] > 90 && t[0] > t[1] && t[1] > t[2] && t[2] < t[0] * 0.75; };

    engine::ImageData img = render();
    const Texel painted = At(img, {0.5f, 0.5f});
    EXPECT_GT(painted[2], 2 * std::max(painted[0], painted[1])) << "blue paint at the centre";
    // Between the stamp and the blank's top edge: bare wood.
    const Texel bare = At(img, {0.5f, 0.58f});
    EXPECT_TRUE(isWood(bare)) << bare[0] << "," << bare[1] << "," << bare[2];
    EXPECT_EQ(At(img, {0.5f, 0.95f}), (Texel{0, 0, 0, 255}));

    // A piece whose material has no paint layer bound shows bare wood, not white.
    scene.workpiece->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        spindle::PaintShaders::CreateWorkpieceMaterial());
    const Texel unbound = At(render(), {0.5f, 0.5f});
    EXPECT_TRUE(isWood(unbound)) << unbound[0] << "," << unbound[1] << "," << unbound[2];
}

}  // namespace

namespace {

// The stroke pass over the whole layer, as every stamp ran before strokes
// were limited to the brush's footprint: the reference for the footprint.
void StampWholeLayer(Painter& painter, PaintingController& layer, engine::Camera& cam, const Vector3& world) {
    const Vector3 screen = cam.WorldToScreenPoint(world);
    const auto rects =
        Painter::ComputeBrushRects({screen.x, screen.y}, painter.brushSize, static_cast<float>(cam.PixelWidth()),
                                   static_cast<float>(cam.PixelHeight()));
    engine::Material& m = *painter.uvSpaceMaterial;
    m.SetTexture("_BrushTex", painter.brushTexture);
    m.SetMatrix("_PMatrix", cam.ProjectionMatrix());
    m.SetVector("_BrushUVRect", rects.uvRect);
    m.SetVector("_BrushUVClamp", rects.uvClamp);
    m.SetColor("_BrushColor", painter.color);
    m.SetTexture("_MainTex", layer.mainTexture);
    m.SetMatrix("_MVMatrix", cam.WorldToCameraMatrix() * layer.transform()->LocalToWorldMatrix());
    ASSERT_TRUE(m.SetPass(0));
    layer.RenderUVSpace(m);
}

}  // namespace

TEST_F(PaintLayerTest, FootprintStrokeLeavesTheSameLayerAsTheWholeLayerPass) {
    // A fixed stroke across the turning blank, over its edges and the screen's,
    // in opaque and half-transparent colours and two brush sizes.
    auto stroke = [&](const std::function<void(const Vector3&)>& stamp) {
        layer->ResetState();
        for (int i = 0; i < 24; ++i) {
            scene.workpiece->transform()->SetLocalEulerAngles({15.0f * i, 0, 0});
            painter->brushSize = i % 2 ? 50.0f : 140.0f;
            painter->color = Color(i % 3 == 0 ? 1.0f : 0.2f, 0.1f * (i % 7), 1.0f - 0.04f * i, i % 4 ? 1.0f : 0.5f);
            const Vector2 px(-60.0f + 50.0f * i, 700.0f + 25.0f * i);
            stamp(scene.camera->ScreenToWorldPoint({px.x, px.y, scene.frontDistance}));
        }
        return Read(*layer->mainTexture);
    };
    const engine::ImageData footprint = stroke([&](const Vector3& p) { painter->Paint(p); });
    const engine::ImageData whole =
        stroke([&](const Vector3& p) { StampWholeLayer(*painter, *layer, *scene.camera, p); });
    int painted = 0;
    for (size_t i = 3; i < whole.rgba.size(); i += 4) painted += whole.rgba[i] > 0;
    EXPECT_GT(painted, 1000);  // the stroke did land
    EXPECT_EQ(footprint.rgba, whole.rgba);
}
