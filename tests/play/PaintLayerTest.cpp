// The paint layer and the brush on a real offscreen GL context: clearing,
// the brush rectangles, stamps that land, stack and stay off screen, copies
// that do not follow later strokes, the layer a stroke leaves against the
// straight-alpha pass that read the old paint, and the wood's baked fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "lathe/TurningController.h"
#include "play/PaintShaders.h"
#include "play/Painter.h"
#include "play/PaintingController.h"
#include "play/WorkpieceRenderer.h"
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
    const Texel clear{0, 0, 0, 0};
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
    const engine::Matrix4x4 stamp = painter->uvSpaceMaterial->GetMatrix("_Stamps[0]");
    const Vector4 rect(0.4768519f, 0.4869792f, 0.0462963f, 0.0260417f);
    const Vector4 clamp(0.4768519f, 0.4869792f, 0.5231481f, 0.5130208f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(stamp[0][i], rect[i], 2e-5f);
        EXPECT_NEAR(stamp[1][i], clamp[i], 2e-5f);
    }
    EXPECT_EQ(Color(stamp[2].x, stamp[2].y, stamp[2].z, stamp[2].w), Color(0, 1, 0, 1));
    EXPECT_EQ(painter->uvSpaceMaterial->GetFloat("_StampCount"), 1.0f);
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

// The stroke pass as it was when the layer kept straight alpha: every stamp
// read the old paint from "_MainTex", laid the brush colour over it in the
// shader and wrote the whole layer into a second target, copied back after.
constexpr const char* kStraightAlphaStroke = R"(#version 300 es
precision highp float;
precision mediump sampler2D;
in vec2 v_UV;
in vec4 v_Clip;
uniform sampler2D _MainTex;
uniform sampler2D _BrushTex;
uniform vec4 _BrushColor;
uniform vec4 _BrushUVRect;
uniform vec4 _BrushUVClamp;
out vec4 o_Color;
void main() {
    vec4 previous = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    o_Color = previous;
    if (v_Clip.w <= 0.0) return;
    vec2 screen = v_Clip.xy / v_Clip.w * 0.5 + 0.5;
    if (any(lessThan(screen, _BrushUVClamp.xy)) || any(greaterThan(screen, _BrushUVClamp.zw))) return;
    vec2 brushUV = clamp((screen - _BrushUVRect.xy) / _BrushUVRect.zw, 0.0, 1.0);
    float weight = texture(_BrushTex, brushUV).a * _BrushColor.a;
    float alpha = weight + previous.a * (1.0 - weight);
    if (alpha <= 0.0) return;
    vec3 rgb = (_BrushColor.rgb * weight + previous.rgb * previous.a * (1.0 - weight)) / alpha;
    o_Color = vec4(rgb, alpha);
}
)";

class StraightAlphaLayer {
public:
    explicit StraightAlphaLayer(int size)
        : layer(std::make_shared<engine::RenderTexture>(size, size)),
          stroke(std::make_shared<engine::RenderTexture>(size, size)) {
        engine::ShaderDesc desc;
        desc.name = "Test/StraightAlphaStroke";
        desc.passes.push_back({desc.name, spindle::PaintShaders::UVSpaceVertexSource(), kStraightAlphaStroke,
                               engine::RenderState::Overwrite()});
        material = std::make_shared<engine::Material>(engine::Shader::Create(std::move(desc)));
        for (auto* rt : {layer.get(), stroke.get()}) {
            rt->Create();
            engine::Graphics::PushRenderTarget(rt);
            engine::Graphics::Clear(true, true, Color(1, 1, 1, 0));
            engine::Graphics::PopRenderTarget();
        }
    }
    void Stamp(const Painter& painter, const engine::GameObject& piece, const engine::Mesh& mesh, engine::Camera& cam,
               const Vector3& world) {
        const Vector3 screen = cam.WorldToScreenPoint(world);
        const auto rects =
            Painter::ComputeBrushRects({screen.x, screen.y}, painter.brushSize, static_cast<float>(cam.PixelWidth()),
                                       static_cast<float>(cam.PixelHeight()));
        engine::Material& m = *material;
        m.SetTexture("_BrushTex", painter.brushTexture);
        m.SetMatrix("_PMatrix", cam.ProjectionMatrix());
        m.SetVector("_BrushUVRect", rects.uvRect);
        m.SetVector("_BrushUVClamp", rects.uvClamp);
        m.SetColor("_BrushColor", painter.color);
        m.SetTexture("_MainTex", layer);
        m.SetMatrix("_MVMatrix", cam.WorldToCameraMatrix() * piece.transform()->LocalToWorldMatrix());
        ASSERT_TRUE(m.SetPass(0));
        engine::Graphics::PushRenderTarget(stroke.get());
        engine::Graphics::DrawMeshNow(mesh, engine::Matrix4x4(1.0f));
        engine::Graphics::PopRenderTarget();
        engine::Graphics::CopyTexture(*stroke, *layer);
    }
    std::shared_ptr<engine::RenderTexture> layer, stroke;
    std::shared_ptr<engine::Material> material;
};

// A round brush whose alpha falls off smoothly from the centre.
std::shared_ptr<engine::Texture2D> SoftBrush() {
    constexpr int n = 32;
    std::vector<uint8_t> rgba(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            rgba[(y * n + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255 * std::clamp(1.2f - d * 1.2f, 0.0f, 1.0f)));
        }
    auto tex = std::make_shared<engine::Texture2D>(n, n);
    tex->SetPixels(0, 0, n, n, rgba.data());
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    return tex;
}

// How far a premultiplied layer is from a straight one, compared
// premultiplied (what the workpiece shows): the largest per-channel
// difference and the share of channels more than 1 apart.
struct Difference {
    int largest = 0;
    double overOne = 0;
};
Difference Compare(const engine::ImageData& premultiplied, const engine::ImageData& straight) {
    Difference d;
    size_t over = 0;
    for (size_t i = 0; i < straight.rgba.size(); i += 4) {
        const int a = straight.rgba[i + 3];
        for (int c = 0; c < 4; ++c) {
            const int want = c == 3 ? a : static_cast<int>(std::lround(straight.rgba[i + c] * a / 255.0));
            const int diff = std::abs(premultiplied.rgba[i + c] - want);
            d.largest = std::max(d.largest, diff);
            over += diff > 1;
        }
    }
    d.overOne = static_cast<double>(over) / std::max<size_t>(straight.rgba.size(), 1);
    return d;
}

}  // namespace

TEST_F(PaintLayerTest, StrokeLeavesTheLayerTheStraightAlphaPassLeft) {
    // Fixed strokes with a soft brush over the turning blank, each stamp laid
    // by the old straight-alpha pass and by the brush, one by one and as the
    // frames' stamps in one draw. Both layers are rounded to 8 bits at every
    // stamp, the old one straight, the new one premultiplied, so where many
    // faint brush edges pile up they drift apart by a unit or two (the old
    // pass is itself up to 2 off a float composite of the same stamps).
    struct Frame {
        float degrees, size;
        Color colour;
        std::vector<Vector3> points;
    };
    auto at = [&](Vector2 px) { return scene.camera->ScreenToWorldPoint({px.x, px.y, scene.frontDistance}); };
    std::vector<Frame> mixed;  // over the blank's and the screen's edges, see-through colours, two sizes
    for (int f = 0; f < 6; ++f) {
        Frame fr{25.0f * f,
                 f % 2 ? 50.0f : 140.0f,
                 Color(f % 3 == 0 ? 1.0f : 0.2f, 0.15f * f, 1.0f - 0.12f * f, f % 2 ? 1.0f : 0.5f),
                 {}};
        for (int k = 0; k < 4; ++k)
            fr.points.push_back(at({-60.0f + 50.0f * (4 * f + k), 700.0f + 25.0f * (4 * f + k)}));
        mixed.push_back(fr);
    }
    std::vector<Frame> played;  // as a finger paints: a stamp a frame a few pixels on, the colour sweeping
    for (int i = 0; i < 80; ++i) {
        const float t = static_cast<float>(i % 40) / 40.0f;
        played.push_back({1.5f * i,
                          50.0f,
                          Color(1.0f - 0.8f * t, 0.3f + 0.5f * t, 0.2f, 1.0f),
                          {at({400.0f + 3.0f * i, 900.0f + i})}});
    }
    painter->brushTexture = SoftBrush();
    for (const auto& run : {std::pair{"mixed", mixed}, std::pair{"played", played}}) {
        // Plain references: clang 14 cannot capture a structured binding in a lambda.
        const char* name = run.first;
        const auto& frames = run.second;
        StraightAlphaLayer reference(kTextureSize);
        auto paint = [&](const std::function<void(const Frame&)>& frame) {
            layer->ResetState();
            for (const Frame& fr : frames) {
                scene.workpiece->transform()->SetLocalEulerAngles({fr.degrees, 0, 0});
                painter->brushSize = fr.size;
                painter->color = fr.colour;
                frame(fr);
            }
            return Read(*layer->mainTexture);
        };
        // Draws of the brush: a stamp takes one per patch, a frame's stamps together no more.
        int drawsOneByOne = 0, drawsBatched = 0, mostInAFrame = 0;
        const engine::ImageData oneByOne = paint([&](const Frame& fr) {
            for (const Vector3& p : fr.points) {
                engine::Graphics::ResetStats();
                painter->Paint(p);
                drawsOneByOne += engine::Graphics::Stats().drawCalls;
                reference.Stamp(*painter, *scene.workpiece, *scene.mesh, *scene.camera, p);
            }
        });
        const engine::ImageData straight = Read(*reference.layer);
        const engine::ImageData batched = paint([&](const Frame& fr) {
            engine::Graphics::ResetStats();
            painter->Paint(fr.points);
            drawsBatched += engine::Graphics::Stats().drawCalls;
            mostInAFrame = std::max(mostInAFrame, engine::Graphics::Stats().drawCalls);
        });

        int painted = 0, partial = 0;
        for (size_t i = 3; i < straight.rgba.size(); i += 4) {
            painted += straight.rgba[i] > 0;
            partial += straight.rgba[i] > 0 && straight.rgba[i] < 255;
        }
        EXPECT_GT(painted, 1000) << name;  // the stroke did land
        EXPECT_GT(partial, 200) << name;   // and left soft edges
        for (const auto& [how, img] : {std::pair{"one by one", &oneByOne}, std::pair{"batched", &batched}}) {
            const Difference d = Compare(*img, straight);
            EXPECT_LE(d.largest, 3) << name << ", " << how;
            EXPECT_LT(d.overOne, 0.002) << name << ", " << how;
            std::printf("%s stroke, %s: largest difference %d, %.3f %% of channels more than 1 apart\n", name, how,
                        d.largest, 100 * d.overOne);
        }
        EXPECT_LE(mostInAFrame, spindle::BrushFootprint::MAX_PATCHES) << name;
        if (frames.front().points.size() > 1) { EXPECT_LT(2 * drawsBatched, drawsOneByOne) << name; }

        // The straight copy a kept piece's file is made from: bare texels as
        // the files have always held them, paint that premultiplies back.
        const engine::ImageData file = Read(*layer->StraightCopy());
        EXPECT_LE(Compare(batched, file).largest, 1) << name;
        for (size_t i = 0; i < file.rgba.size(); i += 4) {
            if (batched.rgba[i + 3] != 0) continue;
            ASSERT_EQ((Texel{file.rgba[i], file.rgba[i + 1], file.rgba[i + 2], file.rgba[i + 3]}),
                      (Texel{255, 255, 255, 0}))
                << name << ", bare texel " << i / 4;
        }
    }
}

TEST_F(PaintLayerTest, KeptPaintFileShowsAsTheLayerDoes) {
    painter->brushTexture = SoftBrush();
    for (int i = 0; i < 6; ++i)
        StampAtPixel({440.0f + 40.0f * i, 900.0f + 25.0f * i}, Color(0.9f, 0.2f * i, 0.3f, i % 2 ? 1.0f : 0.6f));
    auto view = std::make_shared<engine::RenderTexture>(270, 480, 24);
    ASSERT_TRUE(view->Create());
    scene.camera->targetTexture = view;
    auto material = scene.workpiece->GetComponent<engine::MeshRenderer>()->GetMaterial();
    engine::FrameRenderer::RenderCamera(*scene.camera);
    const engine::ImageData live = Read(*view);
    // As the collection shows a kept piece: its file's straight pixels, premultiplied.
    engine::ImageData keptPixels = Read(*layer->StraightCopy());
    spindle::PaintShaders::PremultiplyPaint(keptPixels);
    auto kept = std::make_shared<engine::Texture2D>(std::move(keptPixels));
    material->SetTexture("_PaintTex", kept);
    engine::FrameRenderer::RenderCamera(*scene.camera);
    const engine::ImageData shown = Read(*view);
    ASSERT_EQ(shown.rgba.size(), live.rgba.size());
    int worst = 0, painted = 0;
    for (size_t i = 0; i < live.rgba.size(); ++i) worst = std::max(worst, std::abs(shown.rgba[i] - live.rgba[i]));
    for (size_t i = 0; i < live.rgba.size(); i += 4) painted += live.rgba[i + 2] < live.rgba[i + 1];
    EXPECT_GT(painted, 500);  // the paint shows
    EXPECT_LE(worst, 2);
}

namespace {

// A camera at (0, 0, -6) drawing into its own 540 x 960 target; Render draws
// it and reads the picture back.
struct TargetView {
    engine::Camera* cam = nullptr;
    std::shared_ptr<engine::RenderTexture> view;
    bool Create() {
        engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
        camGo->transform()->SetPosition({0, 0, -6});
        cam = camGo->AddComponent<engine::Camera>();
        view = std::make_shared<engine::RenderTexture>(540, 960, 24);
        cam->targetTexture = view;
        return view->Create();
    }
    engine::ImageData Render() const {
        engine::FrameRenderer::RenderCamera(*cam);
        auto img = engine::Graphics::ReadPixels(*view);
        return img ? *img : engine::ImageData{};
    }
};

}  // namespace

TEST(WoodFieldTest, BakedFieldsDrawTheWoodTheShaderWorksOut) {
    painttest::EnsureContext();
    ASSERT_TRUE(engine::Graphics::DeviceAvailable());
    // The play scene's blank (3.2 long, radius 0.8) cut into waves, so the
    // surface crosses the rings, turned to show one end face.
    std::vector<Vector2> edge{{-1.6f, 0.0f}};
    for (int i = 0; i <= 64; ++i) {
        const float t = static_cast<float>(i) / 64;
        edge.push_back({-1.6f + 3.2f * t, 0.8f * (0.55f + 0.45f * std::cos(t * 9.0f))});
    }
    edge.push_back({1.6f, 0.0f});
    auto mesh = std::make_shared<engine::Mesh>();
    spindle::SinCosTable::Calculate(painttest::kSegments);
    std::vector<spindle::TurningMeshBuilder::EdgeVertexProp> rings;
    spindle::TurningMeshBuilder::Build(*mesh, edge, 0, 0, 3.2f, 0.8f, painttest::kSegments, rings);

    TargetView target;
    ASSERT_TRUE(target.Create());
    engine::GameObject* piece = engine::GameObject::Create("Workpiece");
    piece->transform()->SetLocalEulerAngles({20, 35, 0});
    piece->AddComponent<engine::MeshFilter>(mesh);
    auto material = spindle::PaintShaders::CreateWorkpieceMaterial(0.8f);
    piece->AddComponent<engine::MeshRenderer>(material);
    ASSERT_EQ(material->GetTexture("_WoodField")->Name(), "WoodField") << "the fields were not baked";

    auto render = [&] { return target.Render(); };
    const engine::ImageData baked = render();
    material->SetShader(spindle::PaintShaders::WorkedOutWorkpieceShader());
    const engine::ImageData workedOut = render();
    ASSERT_EQ(baked.rgba.size(), workedOut.rgba.size());
    // The grid's linear filtering and 8-bit values move a ring's sharp latewood
    // edge a little: a few units there, nothing to see elsewhere.
    int worst = 0, wood = 0, overTwo = 0;
    double sum = 0;
    for (size_t i = 0; i < baked.rgba.size(); i += 4) {
        if (workedOut.rgba[i] < 100) continue;  // the background (no red to speak of)
        ++wood;
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            d = std::max(d, std::abs(baked.rgba[i + c] - workedOut.rgba[i + c]));
            sum += std::abs(baked.rgba[i + c] - workedOut.rgba[i + c]);
        }
        worst = std::max(worst, d);
        overTwo += d > 2;
    }
    EXPECT_GT(wood, 50000);  // the piece fills a good part of the view
    EXPECT_LE(worst, 8);
    EXPECT_LT(overTwo, wood / 200);
    EXPECT_LT(sum / (3.0 * wood), 0.25);
    std::printf("baked against worked-out wood: largest difference %d, %d of %d pixels more than 2, mean %.3f\n", worst,
                overTwo, wood, sum / (3.0 * wood));
    engine::World::Clear();
}

// The play scene's renderer draws the turned surface in runs by grain, each
// with a variant that leaves the other grain out: the same picture to the bit
// as the whole mesh with the full shader.
TEST(WoodFieldTest, GrainRunsDrawTheSamePictureAsTheWholeMesh) {
    painttest::EnsureContext();
    ASSERT_TRUE(engine::Graphics::DeviceAvailable());
    spindle::SinCosTable::Calculate(painttest::kSegments);
    engine::GameObject* piece = engine::GameObject::Create("Workpiece");
    piece->transform()->SetLocalEulerAngles({20, 35, 0});
    piece->AddComponent<engine::MeshFilter>();
    auto* controller = piece->AddComponent<spindle::TurningController>();
    controller->width = 3.2f;
    controller->height = 0.8f;
    controller->circumferenceSegmentCount = painttest::kSegments;
    auto* builder = piece->AddComponent<spindle::TurningMeshBuilder>();
    auto material = spindle::PaintShaders::CreateWorkpieceMaterial(0.8f);
    auto* byGrain = piece->AddComponent<spindle::WorkpieceRenderer>(material);
    // A vase with steep shoulders and flat stretches: every kind of run.
    spindle::GridPath vase{{-12800, 0}};
    for (int i = 0; i <= 160; ++i) {
        const double x = -12800 + 25600.0 * i / 160;
        const double r = 3200 + 2200 * std::tanh(4 * std::sin(x / 2600));
        vase.push_back({static_cast<ClipperLib::cInt>(x), -static_cast<ClipperLib::cInt>(r)});
    }
    vase.push_back({12800, 0});
    controller->SetPolygon(vase);
    const auto& runs = builder->GrainRuns();
    ASSERT_GE(runs.size(), 3u);
    int next = 0;
    bool side = false, end = false;
    for (const auto& r : runs) {
        EXPECT_EQ(r.firstIndex, next);
        next += r.count;
        side |= r.grain == spindle::Grain::Side;
        end |= r.grain == spindle::Grain::End;
    }
    EXPECT_EQ(next, static_cast<int>(builder->Mesh()->Triangles().size()));
    EXPECT_TRUE(side && end);

    TargetView target;
    ASSERT_TRUE(target.Create());
    auto render = [&] { return target.Render(); };
    const uint64_t variants = spindle::WorkpieceRenderer::VariantDraws();
    const engine::ImageData inRuns = render();
    EXPECT_GT(spindle::WorkpieceRenderer::VariantDraws(), variants);
    byGrain->SetEnabled(false);
    piece->AddComponent<engine::MeshRenderer>(material);
    const engine::ImageData whole = render();
    ASSERT_EQ(inRuns.rgba.size(), whole.rgba.size());
    int wood = 0;
    for (size_t i = 0; i < whole.rgba.size(); i += 4) wood += whole.rgba[i] >= 100;
    EXPECT_GT(wood, 50000);
    EXPECT_TRUE(inRuns.rgba == whole.rgba);
    engine::World::Clear();
}
