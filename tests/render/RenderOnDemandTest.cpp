// Drawing on demand through the whole engine: an idle scene draws nothing,
// any change brings the next frame back, and a screenshot taken while idle
// still holds the current picture.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <GLES3/gl3.h>

#include <filesystem>
#include <functional>

#include "GlFixture.h"
#include "engine/app/Engine.h"
#include "engine/app/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

class BorrowedPlatform : public Platform {
public:
    explicit BorrowedPlatform(Platform& p) : p_(p) {}
    bool PumpEvents() override { return true; }
    void Present() override { ++presented; }
    int Width() const override { return p_.Width(); }
    int Height() const override { return p_.Height(); }
    bool HasGraphics() const override { return p_.HasGraphics(); }
    float FrameSeconds() override { return 1.0f / 60.0f; }
    bool IsHeadless() const override { return true; }
    int presented = 0;

private:
    Platform& p_;
};

class RenderOnDemandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        auto platform = std::make_unique<BorrowedPlatform>(*rendertest::GlEnvironment::platform);
        borrowed = platform.get();
        eng = std::make_unique<Engine>(std::move(platform));
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 1;
        cam->backgroundColor = Color(0, 0, 1, 1);
        auto tex = std::make_shared<Texture2D>(1, 1);
        tex->SetPixel(0, 0, Color::White());
        auto* go = GameObject::Create("square");
        go->transform()->SetLocalScale({0.5f, 0.5f, 1});
        sprite = go->AddComponent<SpriteRenderer>(Sprite::Create(tex, {}, {0.5f, 0.5f}, 1.0f));
        Tick(3);  // the first frames draw the new scene
    }
    void TearDown() override {
        eng.reset();
        World::Clear();
        Tweens::KillAll(false);
    }
    // Frames drawn over `n` ticks.
    uint64_t Tick(int n, const std::function<void()>& before = {}) {
        const uint64_t start = FrameRenderer::FramesDrawn();
        for (int i = 0; i < n; ++i) {
            if (before) before();
            eng->Tick(1.0f / 60.0f);
        }
        return FrameRenderer::FramesDrawn() - start;
    }
    // Paints magenta over `r` of the screen behind the frame renderer's back.
    static void SpoilScreen(const PixelRect& r) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.width, r.height);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    std::unique_ptr<Engine> eng;
    BorrowedPlatform* borrowed = nullptr;
    Camera* cam = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(RenderOnDemandTest, AnIdleSceneDrawsAndPresentsNoFrame) {
    const int presented = borrowed->presented;
    EXPECT_EQ(Tick(30), 0u);
    EXPECT_EQ(borrowed->presented, presented);
    // Setting a value to what it already is changes nothing either.
    EXPECT_EQ(Tick(5, [&] { sprite->transform()->SetLocalScale({0.5f, 0.5f, 1}); }), 0u);
}

TEST_F(RenderOnDemandTest, EveryKindOfChangeDrawsTheNextFrameAtOnce) {
    // Each change is made once; the next tick draws, the one after is idle again.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"transform",
         [&] {
             sprite->transform()->SetPosition({0.1f, 0, 0});
         }},
        {"renderer field", [&] { sprite->color = Color(0, 1, 0, 1); }},
        {"camera field", [&] { cam->backgroundColor = Color(0, 0, 0.5f, 1); }},
        {"activation", [&] { sprite->gameObject()->SetActive(false); }},
        {"touch",
         [&] {
             Input::Push({1, PointerAction::Down, {5, 5}});
         }},  // then held still: idle
        {"touch moves",
         [&] {
             Input::Push({1, PointerAction::Move, {9, 5}});
         }},
        {"touch ends",
         [&] {
             Input::Push({1, PointerAction::Up, {9, 5}});
         }},
        {"new object", [&] { GameObject::Create("empty"); }},
        {"explicit mark", [] { Redraw::Mark(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(Tick(1), 1u) << what;
        EXPECT_EQ(Tick(3), 0u) << what;
    }
}

TEST_F(RenderOnDemandTest, ATweenDrawsEveryFrameWhileItRunsThenStops) {
    Tweens::Move(sprite->transform(), {0.5f, 0, 0}, 10.0f / 60.0f);
    EXPECT_GE(Tick(10), 9u);
    EXPECT_LE(Tick(10), 1u);  // at most the frame that lands it, then nothing
    EXPECT_EQ(Tick(5), 0u);
    // A canvas graphic's own change draws too.
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    Image* img = UiFactory::CreateImage(canvas->transform(), "box", "", {100, 100}, Color::White());
    Tick(2);
    img->SetColor(Color(1, 1, 0, 1));
    EXPECT_EQ(Tick(1), 1u);
    EXPECT_EQ(Tick(2), 0u);
}

TEST_F(RenderOnDemandTest, AScreenshotTakenWhileIdleIsTheCurrentPicture) {
    sprite->color = Color(0, 1, 0, 1);  // drawn once, then the scene idles
    Tick(1);
    EXPECT_EQ(Tick(5), 0u);
    // What the back buffer holds after a swap is undefined: make it plainly wrong.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto& gl = *rendertest::GlEnvironment::platform;
    const int w = gl.Width(), h = gl.Height();
    const std::string path = (std::filesystem::temp_directory_path() / "render_on_demand_idle.png").string();
    bool taken = false;
    eng->AddPhaseHook(FramePhase::Render, [&](float) {
        if (!taken) taken = Screenshot::CaptureFramebuffer(w, h, path);
    });
    const int presented = borrowed->presented;
    Tick(1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(borrowed->presented, presented + 1);  // what was drawn for it is shown too
    int iw = 0, ih = 0, c = 0;
    stbi_uc* px = stbi_load(path.c_str(), &iw, &ih, &c, 4);
    ASSERT_NE(px, nullptr);
    auto at = [&](int x, int y) {
        const stbi_uc* p = px + (static_cast<size_t>(y) * iw + x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(w / 2, h / 2), (std::array<int, 3>{0, 255, 0}));  // the square, in its current colour
    EXPECT_EQ(at(1, 1), (std::array<int, 3>{0, 0, 255}));          // the camera's background
    stbi_image_free(px);
}

}  // namespace

namespace {

std::array<int, 3> ScreenPixel(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

TEST_F(RenderOnDemandTest, StaticSceneryLayerDrawsTheSamePictureAndFollowsItsChanges) {
    const auto& gl = *rendertest::GlEnvironment::platform;
    const int cx = gl.Width() / 2, cy = gl.Height() / 2;
    // A half-transparent backdrop over the whole view and the square in front of it.
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color::White());
    auto* back = GameObject::Create("backdrop");
    back->transform()->SetPosition({0, 0, 5});
    back->transform()->SetLocalScale({4, 4, 1});
    auto* backdrop = back->AddComponent<SpriteRenderer>(Sprite::Create(tex, {}, {0.5f, 0.5f}, 1.0f));
    backdrop->color = Color(1, 1, 0, 0.5f);
    backdrop->sortingOrder = -10;
    Tick(1);
    const auto square = ScreenPixel(cx, cy), around = ScreenPixel(2, 2);
    backdrop->staticScenery = true;
    Tick(1);
    EXPECT_EQ(ScreenPixel(cx, cy), square);
    EXPECT_EQ(ScreenPixel(2, 2), around);
    // The layer follows the backdrop's changes and the square still moves over it.
    backdrop->color = Color(0, 1, 0, 1);
    sprite->transform()->SetPosition({0.6f, 0, 0});
    Tick(1);
    EXPECT_EQ(ScreenPixel(2, 2), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(ScreenPixel(cx, cy), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(ScreenPixel(cx + gl.Width() * 3 / 10, cy), (std::array<int, 3>{255, 255, 255}));
    // Moving on every frame, it is drawn straight to the screen from the second
    // frame on (no layer to copy), in the same place; once it holds still while
    // something else moves, it is the layer again.
    backdrop->transform()->SetLocalScale({0.5f, 0.5f, 1});
    sprite->transform()->SetPosition({0.6f, 0.6f, 0});
    Tick(2, [&] { sprite->transform()->SetPosition(sprite->transform()->Position() + Vector3(0, 0.01f, 0)); });
    const uint64_t redraws = FrameRenderer::SceneryRedraws();
    const int unit = gl.Height() / 2;  // pixels per world unit
    for (int frame = 0; frame < 4; ++frame) {
        const float x = -0.5f + 0.25f * static_cast<float>(frame);
        back->transform()->SetPosition({x, 0, 5});
        Tick(1);
        const int px = cx + static_cast<int>(x * static_cast<float>(unit));
        EXPECT_EQ(ScreenPixel(px, cy + unit / 5), (std::array<int, 3>{0, 255, 0})) << "frame " << frame;
        EXPECT_EQ(ScreenPixel(px, cy + unit * 2 / 5), (std::array<int, 3>{0, 0, 255})) << "frame " << frame;
        EXPECT_EQ(FrameRenderer::SceneryRedraws(), redraws + 1) << "frame " << frame;
    }
    auto nudge = [&] { sprite->transform()->SetPosition(sprite->transform()->Position() + Vector3(0.01f, 0, 0)); };
    Tick(1, nudge);
    EXPECT_EQ(FrameRenderer::SceneryRedraws(), redraws + 2);
    const auto held = ScreenPixel(cx + unit / 4, cy + unit / 5);
    Tick(1, nudge);
    EXPECT_EQ(FrameRenderer::SceneryRedraws(), redraws + 2);
    EXPECT_EQ(ScreenPixel(cx + unit / 4, cy + unit / 5), held);
    EXPECT_EQ(held, (std::array<int, 3>{0, 255, 0}));
    // New pixels in the backdrop's texture draw the layer again.
    tex->SetPixel(0, 0, Color(1, 0, 0, 1));
    Tick(1, nudge);
    EXPECT_EQ(FrameRenderer::SceneryRedraws(), redraws + 3);
    EXPECT_EQ(ScreenPixel(cx + unit / 4, cy + unit / 5), (std::array<int, 3>{0, 0, 0}));
}

// The UI atlas goes to the device straight from the atlas's pixels, and whole
// again on a new context, whose textures start empty.
TEST_F(RenderOnDemandTest, TheUiAtlasIsUploadedAgainOnANewContext) {
    const auto& gl = *rendertest::GlEnvironment::platform;
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    UiFactory::CreateImage(canvas->transform(), "box", "", {4000, 4000}, Color(1, 0, 0, 1));
    Tick(1);
    ASSERT_EQ(ScreenPixel(gl.Width() / 2, gl.Height() / 2), (std::array<int, 3>{255, 0, 0}));
    Graphics::OnContextLost();
    std::vector<GLuint> names(4096);
    for (size_t i = 0; i < names.size(); ++i) names[i] = static_cast<GLuint>(i + 1);
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());  // the old context took them along
    Graphics::OnContextCreated();
    Redraw::Mark();
    Tick(1);
    EXPECT_EQ(ScreenPixel(gl.Width() / 2, gl.Height() / 2), (std::array<int, 3>{255, 0, 0}));
}

}  // namespace

namespace {

// Where the screen keeps its picture, a frame draws only the rectangle around
// what changed, and each such frame is the same picture as one drawn whole
// (the check draws both and compares them).
TEST_F(RenderOnDemandTest, PartialFramesDrawOnlyWhatChangedAndMatchWholeOnes) {
    FrameRenderer::SetScreenKeepsPicture(true);
    FrameRenderer::SetCheckPartialFrames(true);
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    Image* a = UiFactory::CreateImage(canvas->transform(), "a", "", {60, 60}, Color(1, 0, 0, 1));
    Image* b = UiFactory::CreateImage(canvas->transform(), "b", "", {40, 40}, Color(0, 1, 0, 0.5f));
    auto tex = std::make_shared<Texture2D>(2, 2);
    for (int i = 0; i < 4; ++i) tex->SetPixel(i % 2, i / 2, Color::White());
    sprite->sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 2.0f);
    Tick(2);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"sprite moves",
         [&] {
             sprite->transform()->SetPosition({0.2f, 0.1f, 0});
         }},
        {"sprite colour", [&] { sprite->color = Color(1, 1, 0, 0.7f); }},
        {"texture pixel", [&] { tex->SetPixel(1, 1, Color(0, 0, 0, 1)); }},
        {"material", [&] { sprite->GetMaterial()->SetColor(Color(0.5f, 1, 1, 1)); }},
        {"image colour", [&] { a->SetColor(Color(0, 0, 1, 1)); }},
        {"image moves",
         [&] {
             b->rectTransform()->SetAnchoredPosition({20, 10});
         }},
        {"images swap order", [&] { b->transform()->SetAsFirstSibling(); }},
        {"image appears",
         [&] {
             UiFactory::CreateImage(canvas->transform(), "c", "", {30, 30}, Color::White());
         }},
        {"image hidden", [&] { a->gameObject()->SetActive(false); }},
        {"sprite hidden", [&] { sprite->gameObject()->SetActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        const auto before = FrameRenderer::Partial();
        change();
        Tick(1);
        const auto& after = FrameRenderer::Partial();
        EXPECT_EQ(after.mismatched, 0u) << what;
        EXPECT_EQ(after.whole + after.partial, before.whole + before.partial + 1) << what;
    }
    const auto& stats = FrameRenderer::Partial();
    EXPECT_GE(stats.partial, 6u);  // the order swap, at least, is drawn whole
    EXPECT_LT(stats.pixelShare / static_cast<double>(stats.partial), 0.5);

    // Outside the changed rectangle the screen is left as it was: spoil a corner
    // and the check, comparing with a whole frame, sees it.
    sprite->gameObject()->SetActive(true);
    Tick(1);
    SpoilScreen({0, 0, 4, 4});
    const uint64_t mismatched = FrameRenderer::Partial().mismatched;
    sprite->transform()->SetPosition({0.1f, 0.1f, 0});
    Tick(1);
    EXPECT_EQ(FrameRenderer::Partial().mismatched, mismatched + 1);
    FrameRenderer::SetCheckPartialFrames(false);
    FrameRenderer::SetScreenKeepsPicture(false);
}

TEST_F(RenderOnDemandTest, ChangesFarApartAreDrawnInRectanglesOfTheirOwn) {
    FrameRenderer::SetScreenKeepsPicture(true);
    FrameRenderer::SetCheckPartialFrames(true);
    Canvas* canvas = UiFactory::CreateCanvas("HUD");
    Image* low = UiFactory::CreateImage(canvas->transform(), "low", "", {}, Color(1, 0, 0, 1));
    Image* high = UiFactory::CreateImage(canvas->transform(), "high", "", {}, Color(0, 1, 0, 1));
    const Vector2 size = Vector2(8, 8) / canvas->ScaleFactor();  // 8 pixels
    low->rectTransform()->Place({0, 0}, {0, 0}, size);
    high->rectTransform()->Place({1, 1}, {0, 0}, size);
    Tick(2);
    // Between the two corners, away from the sprite in the middle: no rectangle of theirs reaches it.
    SpoilScreen({30, 1, 2, 2});
    const auto before = FrameRenderer::Partial();
    low->SetColor(Color(0, 0, 1, 1));
    high->SetColor(Color(1, 1, 0, 1));
    Tick(1);
    const auto& after = FrameRenderer::Partial();
    EXPECT_EQ(after.partial, before.partial + 1);
    EXPECT_EQ(after.rects, before.rects + 2);
    EXPECT_LT(after.pixelShare - before.pixelShare, 0.1);
    // The check's whole frame puts the spoiled pixels right, so it sees them: nothing else differs.
    EXPECT_EQ(after.mismatched, before.mismatched + 1);
    low->SetColor(Color(1, 0, 0, 1));
    Tick(1);
    EXPECT_EQ(FrameRenderer::Partial().mismatched, before.mismatched + 1);
    FrameRenderer::SetCheckPartialFrames(false);
    FrameRenderer::SetScreenKeepsPicture(false);
}

}  // namespace
