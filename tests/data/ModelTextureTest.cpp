// The painted surface of a kept piece: written as a PNG after the GPU hands
// the pixels back, read back as a texture, and broken files read as none.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "DataTestFixture.h"
#include "data/FileIO.h"
#include "data/ModelExporter.h"
#include "data/ModelImporter.h"
#include "engine/app/Engine.h"
#include "engine/app/SdlPlatform.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace spindle {
namespace {

namespace fs = std::filesystem;
using engine::Color;

// Copies a pixel into a std::array, so one EXPECT_EQ compares all four channels and prints them on
// failure. Reads four bytes from the pointer, so the image must have four channels and x, y must
// lie inside it.
std::array<int, 4> Texel(const engine::ImageData& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// One real offscreen GL context and engine for the suite: the read-back
// completes on the engine's frames.
class ModelTextureTest : public test::DataTest {
protected:
    static void SetUpTestSuite() {
        eng = std::make_unique<engine::Engine>(
            std::make_unique<engine::SdlPlatform>(engine::PlatformConfig{.width = 64, .height = 64, .headless = true}));
    }
    static void TearDownTestSuite() {
        // The engine goes first and the world is cleared after it, so objects left by this suite
        // do not stay in the shared world for the next one.
        eng.reset();
        engine::World::Clear();
    }
    void SetUp() override {
        DataTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test paints without a
        // device or a created target.
        ASSERT_TRUE(engine::Graphics::DeviceAvailable());
        // Suites before this one reset the frame counter; the read-back keeps
        // the last frame it saw, so bring it back in step with the engine.
        engine::AsyncGPUReadback::Update(engine::Time::FrameCount());
        // Each test gets a fresh target. It is held by a shared_ptr so that a test can drop it
        // while a read-back is still under way.
        paint = std::make_shared<engine::RenderTexture>(32, 32);
        ASSERT_TRUE(paint->Create());
    }
    // A cream surface with a red stroke over its lower-left quarter.
    void Paint(const Color& background) {
        // With view and projection both identity, vertex positions are already clip coordinates.
        // On the 32 pixel target -1 maps to pixel edge 0 and 0 maps to edge 16, so the quad below
        // fills pixels 0 to 15 on both axes.
        engine::Graphics::SetViewProjection(engine::Matrix4x4(1.0f), engine::Matrix4x4(1.0f));
        auto red = std::make_shared<engine::Material>("Unlit/Color");
        red->SetColor(Color(1, 0, 0, 1));
        engine::Mesh quad;
        quad.SetVertices({{-1, -1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, -1, 0}});
        quad.SetTriangles({0, 1, 2, 0, 2, 3});
        engine::Graphics::PushRenderTarget(paint.get());
        // The clear has to come before the draw, or it would wipe the red stroke.
        engine::Graphics::Clear(true, true, background);
        ASSERT_TRUE(red->SetPass(0));
        engine::Graphics::DrawMeshNow(quad, engine::Matrix4x4(1.0f));
        engine::Graphics::PopRenderTarget();
    }
    // Frames until `done`, at most `limit`; the number of frames it took.
    int TickUntil(const bool& done, int limit = 20) {
        // The flag is taken by reference because a callback run inside Tick sets it; a copy would
        // never change and each call would run to the limit. Returns 0 without ticking when the
        // flag is already set.
        int frames = 0;
        while (!done && frames < limit) {
            eng->Tick(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
    // Static, so one engine serves the whole suite while each test has its own fixture object.
    static inline std::unique_ptr<engine::Engine> eng;
    std::shared_ptr<engine::RenderTexture> paint;
};

const Color kCream = Color::Bytes(240, 220, 180, 255);
// The cream bytes repeat those of kCream. Texels are compared exactly, so no channel may shift by
// even one on the way through clear, read-back and PNG.
const std::array<int, 4> kRed{255, 0, 0, 255}, kCreamTexel{240, 220, 180, 255};

TEST_F(ModelTextureTest, AsyncWriteLandsOnALaterFrameAndReadsBack) {
    Paint(kCream);
    const std::string rel = ModelExporter::TextureRelativePath(5);
    const fs::path file = dir / "model/5/renderer_texture_item";
    bool done = false, written = false;
    // The callback writes to locals by reference, so it has to run before the test returns;
    // TickUntil below gives it the frames for that.
    ModelExporter::SaveRendererTextureToFile(*paint, rel, true, [&](bool ok) {
        done = true;
        written = ok;
    });
    EXPECT_FALSE(done);
    EXPECT_FALSE(fs::exists(file)) << "the call returns before the pixels are back";

    // The source is repainted and dropped straight away, as a scene change does.
    Paint(Color(0, 0, 1, 1));
    // Drops the test's only reference while the write is pending. Since red and cream are expected
    // below, the file must hold the pixels as they were at the save call, not the blue painted
    // since.
    paint.reset();

    const int frames = TickUntil(done);
    ASSERT_TRUE(done);
    // TickUntil returns 0 only if the flag was set before the first frame, so this holds the
    // callback to a later frame.
    EXPECT_GE(frames, 1);
    ASSERT_TRUE(written);
    const auto img = engine::ImageCodec::ReadPngFile(file.string());
    ASSERT_TRUE(img) << "a valid PNG";
    ASSERT_EQ(img->width, 32);
    ASSERT_EQ(img->height, 32);
    // Row 0 is the bottom row, so the lower-left stroke starts at (0, 0). Pixel (15, 15) is the
    // last one inside it and (16, 16) the first one outside, which pins the edge to the exact
    // pixel.
    EXPECT_EQ(Texel(*img, 2, 2), kRed);
    EXPECT_EQ(Texel(*img, 15, 15), kRed);
    EXPECT_EQ(Texel(*img, 16, 16), kCreamTexel);
    EXPECT_EQ(Texel(*img, 31, 31), kCreamTexel);

    // Goes through the importer with the same relative path the exporter was given, so both must
    // resolve it to the same file.
    const auto texture = ModelImporter::GetTexture2D(rel);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 32);
    EXPECT_EQ(Texel(texture->GetImage(), 0, 0), kRed);
    EXPECT_EQ(Texel(texture->GetImage(), 20, 20), kCreamTexel);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "model/5"), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
}

TEST_F(ModelTextureTest, BlockingWriteIsDoneOnReturn) {
    Paint(kCream);
    bool written = false;
    ModelExporter::SaveRendererTextureToFile(*paint, ModelExporter::TextureRelativePath(0), false,
                                             [&](bool ok) { written = ok; });
    // No frame is ticked in this test, so the callback can only have run inside the save call
    // itself.
    EXPECT_TRUE(written);
    const auto texture = ModelImporter::GetTexture2D(ModelExporter::TextureRelativePath(0));
    ASSERT_TRUE(texture);
    // Right of the stroke but level with it. A picture mirrored left to right would show (1, 1)
    // here, which is red.
    EXPECT_EQ(Texel(texture->GetImage(), 30, 1), kCreamTexel);
}

using TextureFileTest = test::DataTest;

TEST_F(TextureFileTest, MissingOrBrokenTextureReadsAsNone) {
    EXPECT_FALSE(ModelImporter::GetTexture2D(ModelExporter::TextureRelativePath(3)));

    // 4 x 4 pixels of four channels need exactly 64 bytes.
    engine::ImageData image{4, 4, std::vector<uint8_t>(64, 200)};
    const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(image);
    ASSERT_FALSE(png.empty());
    const std::string good(png.begin(), png.end());
    std::string huge = good;  // a header claiming 100000 x 100000
    // In a PNG the width starts at byte 16 and the height at byte 20, each as four bytes with the
    // highest first. 00 01 86 a0 is 65536 + 134 * 256 + 160 = 100000.
    for (size_t at : {16u, 20u}) {
        huge[at] = 0;
        huge[at + 1] = 0x01;
        huge[at + 2] = static_cast<char>(0x86);
        huge[at + 3] = static_cast<char>(0xa0);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each entry stops being a usable picture at a different point: no bytes, a wrong signature,
    // data that ends early, nothing after the eight signature bytes, and a size the data cannot
    // back.
    const Case cases[] = {{"empty", ""},
                          {"text", "not a picture"},
                          {"cut in half", good.substr(0, good.size() / 2)},
                          {"signature only", good.substr(0, 8)},
                          {"huge header", huge}};
    const std::string rel = ModelExporter::TextureRelativePath(3);
    for (const Case& c : cases) {
        // All cases go to the same path, so each write replaces the file of the case before.
        ASSERT_TRUE(FileIO::WriteAtomically(ModelExporter::FullPath(rel), c.bytes));
        EXPECT_FALSE(ModelImporter::GetTexture2D(rel)) << c.what;
    }
    // The intact bytes at the very path that was just refused five times: an earlier failure must
    // not stick to the path, and the refusals above came from the contents rather than from the
    // location.
    ASSERT_TRUE(FileIO::WriteAtomically(ModelExporter::FullPath(rel), good));
    const auto texture = ModelImporter::GetTexture2D(rel);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4);
}

TEST_F(TextureFileTest, NoDeviceWritesNothing) {
    // Without a GPU the read-back fails: the slot keeps no texture.
    engine::Engine headless(std::make_unique<engine::NullPlatform>());
    engine::RenderTexture rt(16, 16);
    // Starts as true, so the check below passes only if the callback really ran and reported
    // failure.
    bool done = false, written = true;
    ModelExporter::SaveRendererTextureToFile(rt, ModelExporter::TextureRelativePath(1), true, [&](bool ok) {
        done = true;
        written = ok;
    });
    // The failure may be reported inside the save call or on a later frame. The loop accepts both
    // and gives up after three frames.
    for (int i = 0; i < 3 && !done; ++i) headless.Tick(1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(dir / "model/1/renderer_texture_item"));
}

}  // namespace
}  // namespace spindle
