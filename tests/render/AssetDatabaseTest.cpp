#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Image.h"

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
        screen = {Screen::Width(), Screen::Height()};
        Screen::SetSize(1080, 1920);  // the art's own screen: art at its file size
    }
    void TearDown() override {
        Screen::SetSize(screen.first, screen.second);
        Paths::SetAssetRoot("");
        AssetDatabase::ClearCache();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::pair<int, int> screen;
};

TEST_F(AssetDatabaseTest, LoadsByNameCachedAndShared) {
    auto tex = AssetDatabase::LoadTexture("ui/panel");
    ASSERT_TRUE(tex);
    // Equal pointers show that the short name and the full path lead to one cached object, not to
    // two equal loads.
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
    // 4 x 2 pixels at 2 pixels per unit make 2 x 1 world units.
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
    EXPECT_EQ(tex->CpuBytes(), 0u);  // only the size is read until the pixels are wanted
    EXPECT_EQ(tex->Width(), 4);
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

// A scene change lets go of art nobody holds any more. An image holds what it
// shows, also when it was given a bare frame and outlives the scene: its
// texture stays alive and cached, and the next load hands out the same one.
TEST_F(AssetDatabaseTest, SceneChangeFreesArtNothingShowsAndKeepsWhatImagesHold) {
    ImageData img;
    img.width = img.height = 2;
    img.rgba.assign(2 * 2 * 4, 255);
    for (const char* name : {"kept", "framed", "gone"})
        ASSERT_TRUE(ImageCodec::WritePngFile((root / "art/ui" / (std::string(name) + ".png")).string(), img));
    SceneManager::ClearRegistry();
    Engine eng(std::make_unique<NullPlatform>());
    std::weak_ptr<Texture2D> kept, framed, gone, sceneOnly;
    Image* survivor = nullptr;
    SceneManager::Register("First", 0, [&] {
        // Outlives the scene (as the shared panels do), showing a bare frame.
        GameObject* panel = GameObject::Create("Panel");
        DontDestroyOnLoad(panel);
        survivor = panel->AddComponent<Image>();
        auto tex = AssetDatabase::LoadTexture("ui/framed");
        SpriteFrame f;
        f.texture = tex;
        f.size = {2, 2};
        survivor->SetSprite(f);
        framed = tex;
        // A sprite, and art only this scene shows.
        GameObject::Create("Icon")->AddComponent<Image>()->SetSprite(AssetDatabase::LoadSprite("ui/kept"));
        sceneOnly = AssetDatabase::LoadTexture("ui/panel");
        GameObject::Create("Badge")->AddComponent<Image>()->SetSprite(AssetDatabase::LoadSprite("ui/panel"));
        gone = AssetDatabase::LoadTexture("ui/gone");  // loaded, never shown
    });
    SceneManager::Register("Second", 1, [&] {
        GameObject::Create("Icon")->AddComponent<Image>()->SetSprite(AssetDatabase::LoadSprite("ui/kept"));
        kept = AssetDatabase::LoadTexture("ui/kept");
    });
    SceneManager::LoadScene("First");
    eng.Tick(1.0f / 60);
    EXPECT_TRUE(gone.expired());  // nothing held it once the scene was built
    ASSERT_FALSE(sceneOnly.expired());
    const std::weak_ptr<Texture2D> firstKept = AssetDatabase::LoadTexture("ui/kept");
    SceneManager::LoadScene("Second");
    eng.Tick(1.0f / 60);
    EXPECT_TRUE(sceneOnly.expired());
    ASSERT_FALSE(framed.expired());
    EXPECT_EQ(survivor->GetSprite().texture, framed.lock());
    EXPECT_EQ(AssetDatabase::LoadTexture("ui/framed"), framed.lock());
    ASSERT_FALSE(firstKept.expired());
    EXPECT_EQ(kept.lock(), firstKept.lock());  // shown by both scenes: not read again
    World::Clear();
    SceneManager::ClearRegistry();
}

// Art is held at the texels the screen draws of it, the art's 1080 x 1920
// against the screen; sprites and images still measure it in its own pixels.
TEST_F(AssetDatabaseTest, ArtIsHeldAtTheTexelsTheScreenDraws) {
    ImageData art;
    art.width = 200;
    art.height = 100;
    art.rgba.resize(200 * 100 * 4);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            uint8_t* p = art.At(x, y);
            const bool left = x < 100;
            p[0] = left ? 240 : 0, p[1] = 0, p[2] = left ? 0 : 200, p[3] = 255;
        }
    ASSERT_TRUE(ImageCodec::WritePngFile((root / "art/backdrop.png").string(), art));
    ImageData wall;
    wall.width = 1080;
    wall.height = 1920;
    wall.rgba.assign(1080 * 1920 * 4, 255);
    ASSERT_TRUE(ImageCodec::WritePngFile((root / "art/wall.png").string(), wall));
    struct Case {
        const char* what;
        int screenW, screenH;
        const char* name;
        ArtTexels texels;
        int w, h;
        bool mips;
    };
    const Case cases[] = {
        {"the art's screen: as it is", 1080, 1920, "backdrop", ArtTexels::Screen, 200, 100, true},
        {"half the screen: half the texels", 540, 960, "backdrop", ArtTexels::Screen, 100, 50, true},
        {"the larger of the two ratios", 540, 1280, "backdrop", ArtTexels::Screen, 134, 67, true},
        {"a third, rounded up", 360, 640, "ui/panel", ArtTexels::Screen, 2, 1, true},
        {"covering the screen: no mips", 540, 960, "wall", ArtTexels::Screen, 540, 960, false},
        {"a material keeps the file's texels", 540, 960, "backdrop", ArtTexels::File, 200, 100, true},
    };
    for (const Case& c : cases) {
        AssetDatabase::ClearCache();
        Screen::SetSize(c.screenW, c.screenH);
        auto tex = AssetDatabase::LoadTexture(c.name, c.texels);
        auto sprite = AssetDatabase::LoadSprite(c.name, c.texels);
        ASSERT_TRUE(tex && sprite) << c.what;
        EXPECT_EQ(sprite->GetTexture(), tex) << c.what;
        EXPECT_EQ(tex->Width(), c.w) << c.what;
        EXPECT_EQ(tex->Height(), c.h) << c.what;
        EXPECT_EQ(tex->HasMipChain(), c.mips) << c.what;
        const std::string name = c.name;
        const Vector2 size = name == "backdrop" ? Vector2(200, 100)
                             : name == "wall"   ? Vector2(1080, 1920)
                                                : Vector2(4, 2);
        EXPECT_EQ(tex->ArtSize(), size) << c.what;
        EXPECT_EQ(sprite->GetRect().width, size.x) << c.what;
        EXPECT_EQ(sprite->UVRect(), Vector4(0, 0, 1, 1)) << c.what;
        Image img;
        img.SetSprite(sprite);
        EXPECT_EQ(img.PreferredSize(), size) << c.what;
    }
    // The screen's and the file's texels are two textures.
    Screen::SetSize(540, 960);
    auto tex = AssetDatabase::LoadTexture("backdrop");
    EXPECT_NE(tex, AssetDatabase::LoadTexture("backdrop", ArtTexels::File));
    // Pixels are read in art pixels; once on the device the decoded copy goes,
    // and asked for again it comes back at the same size.
    EXPECT_EQ(tex->GetArtPixel({20, 20}), Color::Bytes(240, 0, 0, 255));
    EXPECT_EQ(tex->GetArtPixel({180, 20}), Color::Bytes(0, 0, 200, 255));
    ASSERT_NE(tex->NativeHandle(), 0u);
    EXPECT_EQ(tex->CpuBytes(), 0u);
    EXPECT_EQ(tex->GetPixel(90, 10), Color::Bytes(0, 0, 200, 255));
    EXPECT_EQ(tex->GetImage().rgba.size(), 100u * 50 * 4);
}

// Reduction averages the area under each texel, weighting colour by alpha.
TEST(ImageReduceTest, AveragesTheAreaUnderEachTexel) {
    auto make = [](int w, int h, std::vector<std::array<uint8_t, 4>> px) {
        ImageData img;
        img.width = w;
        img.height = h;
        for (const auto& p : px) img.rgba.insert(img.rgba.end(), p.begin(), p.end());
        return img;
    };
    const std::array<uint8_t, 4> red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 255, 0, 0};
    struct Case {
        const char* what;
        ImageData in;
        int w, h;
        std::vector<std::array<uint8_t, 4>> out;
    };
    const Case cases[] = {
        {"halves", make(4, 1, {red, red, blue, blue}), 2, 1, {red, blue}},
        {"a clear texel adds no colour", make(2, 1, {red, clear}), 1, 1, {{255, 0, 0, 128}}},
        {"all clear", make(2, 1, {clear, clear}), 1, 1, {{0, 0, 0, 0}}},
        {"a third across two texels", make(3, 1, {red, blue, blue}), 2, 1, {{170, 0, 85, 255}, blue}},
        {"rows too", make(1, 2, {red, blue}), 1, 1, {{128, 0, 128, 255}}},
        {"not larger: unchanged", make(2, 1, {red, blue}), 4, 4, {red, blue}},
    };
    for (const Case& c : cases) {
        const ImageData out = ImageCodec::Reduce(c.in, c.w, c.h);
        ASSERT_EQ(out.rgba.size(), c.out.size() * 4) << c.what;
        for (size_t i = 0; i < c.out.size(); ++i)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(out.rgba[i * 4 + k], c.out[i][k]) << c.what << " texel " << i;
    }
}

TEST_F(AssetDatabaseTest, MissingMalformedAndEscapingNamesGiveNothing) {
    EXPECT_EQ(AssetDatabase::LoadTexture("nothing"), nullptr);
    EXPECT_EQ(AssetDatabase::LoadSprite("nothing"), nullptr);
    EXPECT_EQ(AssetDatabase::LoadJson("broken"), nullptr);
    EXPECT_EQ(AssetDatabase::AudioClipPath("silence"), "");
    // The third name starts inside the root but climbs out of it: one step up cancels "data", the
    // next leaves the root.
    for (const char* bad : {"../outside.json", "/etc/passwd", "data/../../x", ""}) {
        EXPECT_EQ(AssetDatabase::PathOf(bad), "") << bad;
        EXPECT_FALSE(AssetDatabase::ReadText(bad)) << bad;
    }
}

}  // namespace
