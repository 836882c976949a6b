// Drawing into render targets on a real context and reading the texels back.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "GlFixture.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// A quad from (x0, y0) to (x1, y1) in clip space, drawn with identity matrices.
std::shared_ptr<Mesh> Quad(float x0, float y0, float x1, float y1) {
    // Two triangles share the diagonal from corner 0 to corner 2. For both, (B - A) x (C - A)
    // points towards -z, so they face the same way.
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

// As ints, the four channels compare in one assertion and print as numbers on failure.
std::array<int, 4> Texel(const ImageData& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Gives each test a red material and a 32 x 16 target. View and projection are set to identity, so
// mesh coordinates are clip coordinates and the covered texels can be worked out by hand.
class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Graphics::DeviceAvailable());
        Graphics::SetViewProjection(Matrix4x4(1.0f), Matrix4x4(1.0f));
        red = std::make_shared<Material>("Unlit/Color");
        red->SetColor(Color(1, 0, 0, 1));
        rt = std::make_shared<RenderTexture>(32, 16);
        ASSERT_TRUE(rt->Create());
    }
    // Clears `rt` to transparent and draws a red quad over its lower-left quarter.
    void DrawLowerLeft() {
        // Clear and DrawMeshNow act on the target on top of the stack. The pop has to match this
        // push, or later drawing would still land in `rt`.
        Graphics::PushRenderTarget(rt.get());
        Graphics::Clear(true, true, Color(0, 0, 0, 0));
        auto quad = Quad(-1, -1, 0, 0);
        // DrawMeshNow takes no material, so the pass must be set before it.
        ASSERT_TRUE(red->SetPass(0));
        Graphics::DrawMeshNow(*quad, Matrix4x4(1.0f));
        Graphics::PopRenderTarget();
    }
    std::shared_ptr<Material> red;
    std::shared_ptr<RenderTexture> rt;
};

TEST_F(RenderTargetTest, MeshLandsOnKnownTexelsWithRowZeroAtTheBottom) {
    DrawLowerLeft();
    auto img = Graphics::ReadPixels(*rt);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 32);
    ASSERT_EQ(img->height, 16);
    const std::array<int, 4> r{255, 0, 0, 255}, clear{0, 0, 0, 0};
    EXPECT_EQ(Texel(*img, 0, 0), r);
    // Clip range -1..0 is half of each axis, which is columns 0 to 15 and rows 0 to 7 here. (15,
    // 7) is therefore the last covered texel, and the next two checks sit one texel outside it, to
    // the right and above.
    EXPECT_EQ(Texel(*img, 15, 7), r);
    EXPECT_EQ(Texel(*img, 16, 7), clear);
    EXPECT_EQ(Texel(*img, 15, 8), clear);
    EXPECT_EQ(Texel(*img, 31, 15), clear);
    EXPECT_EQ(Graphics::ActiveRenderTarget(), nullptr);  // the stack restored the screen
}

// Runs the same three shapes through a static and a dynamic mesh. Each mesh object is kept across
// its steps, so stale vertex or index data from the step before would show up in the wrong
// quarter.
TEST_F(RenderTargetTest, ChangedMeshIsUploadedAgainBeforeItsNextDraw) {
    for (bool dynamic : {false, true}) {
        auto quad = Quad(-1, -1, 0, 0);
        if (dynamic) quad->MarkDynamic();
        for (int step = 0; step < 3; ++step) {
            // Lower left, then upper right, then a bigger quad than the buffers first held.
            if (step == 1) quad->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
            if (step == 2) {  // the whole left half and the upper right quarter
                quad->SetVertices({{-1, -1, 0},
                                   {-1, 1, 0},
                                   {0, 1, 0},
                                   {0, -1, 0},  //
                                   {0, 0, 0},
                                   {0, 1, 0},
                                   {1, 1, 0},
                                   {1, 0, 0}});
                // The mesh grows from 4 vertices and 6 indices to 8 and 12, so buffers sized for
                // the first draw no longer hold it.
                quad->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
            }
            Graphics::PushRenderTarget(rt.get());
            Graphics::Clear(true, true, Color(0, 0, 0, 0));
            ASSERT_TRUE(red->SetPass(0));
            Graphics::DrawMeshNow(*quad, Matrix4x4(1.0f));
            Graphics::PopRenderTarget();
            auto img = Graphics::ReadPixels(*rt);
            ASSERT_TRUE(img);
            // The target is cleared to alpha 0 and the material writes alpha 255, so alpha alone
            // tells whether a quarter was covered.
            const int lowerLeft = Texel(*img, 2, 2)[3], upperRight = Texel(*img, 29, 13)[3];
            const int upperLeft = Texel(*img, 2, 13)[3];
            SCOPED_TRACE(testing::Message() << "dynamic " << dynamic << " step " << step);
            // Step 0 covers the lower left, step 1 the upper right, and step 2 both of these plus
            // the upper left.
            EXPECT_EQ(lowerLeft, step != 1 ? 255 : 0);
            EXPECT_EQ(upperRight, step != 0 ? 255 : 0);
            EXPECT_EQ(upperLeft, step == 2 ? 255 : 0);
        }
    }
}

TEST_F(RenderTargetTest, CopyIsIndependentOfItsSource) {
    DrawLowerLeft();
    RenderTexture copy(32, 16);
    ASSERT_TRUE(copy.Create());
    ASSERT_TRUE(Graphics::CopyTexture(*rt, copy));
    // Overwriting the source after the copy shows whether the two share storage: the copy must
    // still hold the red quad.
    Graphics::PushRenderTarget(rt.get());
    Graphics::Clear(false, true, Color(1, 1, 1, 0));
    Graphics::PopRenderTarget();
    auto img = Graphics::ReadPixels(copy);
    ASSERT_TRUE(img);
    EXPECT_EQ(Texel(*img, 2, 2), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Texel(*img, 30, 14), (std::array<int, 4>{0, 0, 0, 0}));
    RenderTexture other(16, 16);
    EXPECT_FALSE(Graphics::CopyTexture(*rt, other));  // sizes differ: nothing copied
}

TEST_F(RenderTargetTest, AsyncReadbackCompletesOnALaterFrameOnly) {
    DrawLowerLeft();
    int calls = 0;
    std::vector<uint8_t> got;
    // Frame 10 is announced before the request is made, so a second Update(10) still counts as the
    // same frame and must not complete it.
    AsyncGPUReadback::Update(10);
    auto req = AsyncGPUReadback::Request(*rt, [&](const AsyncGPUReadbackRequest& r) {
        ++calls;
        EXPECT_FALSE(r.HasError());
        got = r.GetData();
    });
    AsyncGPUReadback::Update(10);  // the frame it was made in
    EXPECT_FALSE(req->Done());
    EXPECT_EQ(calls, 0);
    // The device may take a moment: later frames poll until its fence has passed.
    for (uint64_t f = 11; f < 5000 && !req->Done(); ++f) AsyncGPUReadback::Update(f);
    // The polling loop stops at frame 5000, so a readback that does not finish fails here and does
    // not hang the test.
    ASSERT_TRUE(req->Done());
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 32u * 16u * 4u);
    EXPECT_EQ(got[0], 255);                    // texel (0, 0): red
    // Rows run from the bottom with 4 bytes per texel: (8 * 32 + 20) * 4 + 3 = 1107 is an alpha
    // byte. Row 8 is the first row above the quad, which ends at row 7.
    EXPECT_EQ(got[(8 * 32 + 20) * 4 + 3], 0);  // texel (20, 8): untouched
    EXPECT_EQ(AsyncGPUReadback::PendingCount(), 0u);

    // The synchronous form completes at once, callback included.
    auto now = AsyncGPUReadback::Request(*rt, [&](const AsyncGPUReadbackRequest&) { ++calls; });
    // No Update call follows, so waiting has to finish the request and run its callback by itself,
    // taking `calls` from 1 to 2.
    now->WaitForCompletion();
    EXPECT_TRUE(now->Done());
    EXPECT_EQ(now->GetData(), got);
    EXPECT_EQ(calls, 2);
}

TEST_F(RenderTargetTest, BlitScalesIntoASmallerTarget) {
    DrawLowerLeft();
    // There is no explicit Create() here, so the blit has to work without the caller making one.
    RenderTexture half(16, 8);
    Graphics::Blit(*rt, &half);
    auto img = Graphics::ReadPixels(half);
    ASSERT_TRUE(img);
    // At half size the red quarter covers columns 0 to 7 and rows 0 to 3. Both samples lie away
    // from its edge, where filtering could mix the colours.
    EXPECT_EQ(Texel(*img, 3, 1), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Texel(*img, 12, 6), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Graphics::ActiveRenderTarget(), nullptr);
}

TEST(ImageCodecTest, PngFilesAreTopRowFirstAndRoundTrip) {
    ImageData img;
    img.width = 3;
    img.height = 2;
    img.rgba.assign(3 * 2 * 4, 0);
    img.At(0, 0)[0] = 200;  // bottom-left red
    img.At(2, 1)[2] = 100;  // top-right blue
    // Byte 3 of every texel is its alpha; all six become opaque, which leaves the two coloured
    // bytes as the differences to look for.
    for (int i = 3; i < 24; i += 4) img.rgba[i] = 255;
    const auto png = ImageCodec::EncodePng(img);
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0, c = 0;
    // Decoding with stb directly checks the row order in the file on its own. A round trip through
    // ImageCodec would also pass if both directions left out the flip.
    stbi_uc* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &c, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[(0 * 3 + 2) * 4 + 2], 100);  // file row 0 is the top
    EXPECT_EQ(raw[(1 * 3 + 0) * 4 + 0], 200);
    stbi_image_free(raw);
    auto back = ImageCodec::DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, img.rgba);
    // Bytes that are no PNG must give an empty result, not an exception.
    const std::vector<uint8_t> junk{1, 2, 3};
    EXPECT_FALSE(ImageCodec::DecodePng(junk));
}

}  // namespace
