#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("render_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "art/ui");
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "audio");
        ImageData img;
        img.width = 4;
        img.height = 2;
        img.rgba.assign(4 * 2 * 4, 0);
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = img.At(x, 0);
            p[0] = 250, p[1] = 200, p[2] = 10, p[3] = 255;  // opaque orange, bottom-left; the rest transparent
        }
        ASSERT_TRUE(ImageCodec::WritePngFile((root / "art/ui/panel.png").string(), img));
        std::ofstream(root / "art/ui/slices.json")
            << R"({"art/ui/panel.png": {"border": [1, 0, 2, 1], "pivot": [0, 1], "pixelsPerUnit": 2}})";
        std::ofstream(root / "data/broken.json") << "{ not json";
        std::ofstream(root / "audio/click.wav") << "RIFF";
        Paths::SetAssetRoot(root.string());
        AssetDatabase::ClearCache();
    }
    void TearDown() override {
        Paths::SetAssetRoot("");
        AssetDatabase::ClearCache();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(AssetDatabaseTest, LoadsByNameCachedAndShared) {
    auto tex = AssetDatabase::LoadTexture("ui/panel");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex, AssetDatabase::LoadTexture("art/ui/panel.png"));
    EXPECT_EQ(tex->Width(), 4);
    EXPECT_EQ(tex->GetPixel(0, 0), Color::Bytes(250, 200, 10, 255));
    // Transparent texels next to the art take its colour (alpha stays 0), so filtering adds no dark fringe.
    EXPECT_EQ(tex->GetPixel(2, 0), Color::Bytes(250, 200, 10, 0));

    auto sprite = AssetDatabase::LoadSprite("ui/panel");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite, AssetDatabase::LoadSprite("ui/panel"));
    EXPECT_EQ(sprite->GetTexture(), tex);
    EXPECT_EQ(sprite->Border(), Vector4(1, 1, 2, 0));  // left, bottom, right, top
    EXPECT_EQ(sprite->Pivot(), Vector2(0, 1));
    EXPECT_EQ(sprite->WorldSize(), Vector2(2, 1));

    std::ofstream(root / "data/patterns.json") << "[1, 2]";
    auto json = AssetDatabase::LoadJson("patterns");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->size(), 2u);
    EXPECT_EQ(json, AssetDatabase::LoadJson("data/patterns.json"));
    EXPECT_EQ(AssetDatabase::AudioClipPath("click"), (root / "audio/click.wav").string());
}

TEST_F(AssetDatabaseTest, ArtDropsItsPixelsOnceUploadedAndAFinishedSceneDropsItsArt) {
    auto tex = AssetDatabase::LoadTexture("ui/panel");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->CpuBytes(), 4u * 2 * 4);
    ASSERT_NE(tex->NativeHandle(), 0u);
    EXPECT_EQ(tex->CpuBytes(), 0u);  // on the device: the decoded copy is gone
    // Asked for again, the pixels come back from the file as they were, edges bled.
    EXPECT_EQ(tex->GetPixel(0, 0), Color::Bytes(250, 200, 10, 255));
    EXPECT_EQ(tex->GetPixel(2, 0), Color::Bytes(250, 200, 10, 0));
    // A texture of its own (not from a file) keeps its pixels.
    Texture2D own(2, 2);
    own.SetPixel(1, 1, Color::White());
    ASSERT_NE(own.NativeHandle(), 0u);
    EXPECT_EQ(own.GetPixel(1, 1), Color::White());
    EXPECT_EQ(own.CpuBytes(), 2u * 2 * 4);

    // Held art stays cached; art nothing holds goes (the next load reads it again).
    auto held = AssetDatabase::LoadSprite("ui/panel");
    tex.reset();
    AssetDatabase::ReleaseUnused();
    EXPECT_EQ(AssetDatabase::LoadSprite("ui/panel"), held);
    EXPECT_EQ(AssetDatabase::LoadTexture("ui/panel").get(), held->GetTexture().get());
    held.reset();
    const int live = Texture::LiveCount();
    AssetDatabase::ReleaseUnused();
    EXPECT_EQ(Texture::LiveCount(), live - 1);
}

TEST_F(AssetDatabaseTest, MissingMalformedAndEscapingNamesGiveNothing) {
    EXPECT_EQ(AssetDatabase::LoadTexture("nothing"), nullptr);
    EXPECT_EQ(AssetDatabase::LoadSprite("nothing"), nullptr);
    EXPECT_EQ(AssetDatabase::LoadJson("broken"), nullptr);
    EXPECT_EQ(AssetDatabase::AudioClipPath("silence"), "");
    for (const char* bad : {"../outside.json", "/etc/passwd", "data/../../x", ""}) {
        EXPECT_EQ(AssetDatabase::PathOf(bad), "") << bad;
        EXPECT_FALSE(AssetDatabase::ReadText(bad)) << bad;
    }
}

}  // namespace
