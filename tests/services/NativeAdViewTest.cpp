#include <dlfcn.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/version_major.h>
#include <libavutil/macros.h>
}

#include <filesystem>

#include "AdsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "platform/device/WebAddress.h"
#include "services/NativeAdUi.h"
#include "services/NativeAdVideoPlayer.h"

using namespace spindle;

namespace {

class NativeAdViewTest : public spindle::test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Paths::SetAssetRoot(engine::Paths::FindAssetRoot());
        AdsManager::ShouldShowNativeAd = true;
        WebAddress::SetRecordOnly(true);
        WebAddress::ClearOpened();
        engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Home");
        view = NativeAdUi::Build(canvas->transform(), {1000, 330});
    }
    void TearDown() override {
        AdsManager::ShouldShowNativeAd = true;
        AdsTest::TearDown();
    }
    bool PlaceholderUp() const { return view->placeholderComponentsContainerObj->ActiveSelf(); }
    bool RealUp() const { return view->realComponentsContainerObj->ActiveSelf(); }
    NativeAdUi* view = nullptr;
};

TEST_F(NativeAdViewTest, TheBuiltClipDecodesIntoFramesThatChange) {
    engine::VideoDecoder d;
    ASSERT_TRUE(d.Open(engine::Paths::Join(engine::Paths::AssetRoot(), "video/promo_bowl.mp4"))) << d.Error();
    EXPECT_EQ(d.Width(), 320);
    EXPECT_EQ(d.Height(), 180);
    EXPECT_NEAR(d.FrameRate(), 12, 0.01);
    std::vector<uint8_t> first, later;
    ASSERT_TRUE(d.NextFrame(first));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(d.NextFrame(later));
    ASSERT_EQ(first.size(), 320u * 180u * 4u);
    EXPECT_NE(first, later);
    int frames = 6;
    while (d.NextFrame(later)) ++frames;
    EXPECT_EQ(frames, 24);
    ASSERT_TRUE(d.Rewind());
    std::vector<uint8_t> again;
    ASSERT_TRUE(d.NextFrame(again));
    EXPECT_EQ(again, first);
    EXPECT_FALSE(engine::VideoDecoder().Open("/nonexistent.mp4"));

    // Opened by the demuxer its extension names; one whose name misleads is probed instead.
    const auto misnamed = std::filesystem::temp_directory_path() / "spindle_promo_misnamed.webm";
    std::filesystem::copy_file(engine::Paths::Join(engine::Paths::AssetRoot(), "video/promo_bowl.mp4"), misnamed,
                               std::filesystem::copy_options::overwrite_existing);
    engine::VideoDecoder probed;
    ASSERT_TRUE(probed.Open(misnamed.string())) << probed.Error();
    ASSERT_TRUE(probed.NextFrame(again));
    EXPECT_EQ(again, first);
    std::filesystem::remove(misnamed);
}

TEST_F(NativeAdViewTest, TheCodecLibrariesAreLoadedOnlyWhileAClipIsOpen) {
    const auto loaded = [] {
        void* h = dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_NOLOAD);
        if (h) dlclose(h);
        return h != nullptr;
    };
#if defined(SPINDLE_KEEP_LOADED_LIBRARIES)
    constexpr bool unloads = false;  // the leak checker's builds keep them
#else
    constexpr bool unloads = true;
#endif
    // The view's placeholder played a clip when it was built; stopped, its
    // player keeps the libraries for the next one until the player goes.
    view->nativeAdVideoPlayer->StopVideo();
    EXPECT_TRUE(loaded());
    engine::DestroyImmediate(view->gameObject());
    view = nullptr;
    if (unloads) { ASSERT_FALSE(loaded()); }
    const std::string clip = engine::Paths::Join(engine::Paths::AssetRoot(), "video/promo_bowl.mp4");
    std::vector<uint8_t> first, again;
    {
        engine::VideoDecoder a, b;
        ASSERT_TRUE(a.Open(clip)) << a.Error();
        ASSERT_TRUE(b.Open(clip)) << b.Error();
        EXPECT_TRUE(loaded());
        a.Close();
        // Still in use by the other.
        ASSERT_TRUE(b.NextFrame(first));
        EXPECT_FALSE(engine::VideoDecoder().Open("/nonexistent.mp4"));
        EXPECT_TRUE(loaded());
    }
    if (unloads) { EXPECT_FALSE(loaded()); }
    // Loaded afresh, it decodes the same.
    engine::VideoDecoder c;
    ASSERT_TRUE(c.Open(clip)) << c.Error();
    ASSERT_TRUE(c.NextFrame(again));
    EXPECT_EQ(again, first);
}

TEST_F(NativeAdViewTest, PlaceholderPlaysUntilANativeAdvertArrivesAndItsButtonsOpenThePage) {
    EXPECT_TRUE(PlaceholderUp());
    EXPECT_FALSE(RealUp());
    ASSERT_TRUE(view->VideoData().has_value());
    EXPECT_EQ(view->placeholderHeadlineTxt->GetText(), view->VideoData()->Headline);
    engine::VideoPlayer* video = view->nativeAdVideoPlayer->videoPlayer.Get();
    ASSERT_TRUE(video->IsPlaying()) << video->Error();
    Tick(30);  // half a second at twelve frames a second
    EXPECT_GE(video->FramesShown(), 6);

    view->placeholderHeadlineBtn->onClick.Invoke();
    ASSERT_EQ(WebAddress::Opened().size(), 1u);
    EXPECT_EQ(WebAddress::Opened()[0], view->VideoData()->Url);
    EXPECT_TRUE(AdsManager::IsShowingFullscreenAd);  // the return shows no app-open advert

    StartNetwork();
    ads->RequestNativeAd();
    ASSERT_TRUE(TickUntil([&] { return RealUp(); }));
    EXPECT_FALSE(PlaceholderUp());
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_FALSE(view->headlineTxt->GetText().empty());
    EXPECT_TRUE(ads->Network()->NativeAd()->HasLoadedNativeAdShown());
}

TEST_F(NativeAdViewTest, TheRemoteSwitchHidesTheViewEvenWithAnAdvertHeld) {
    StartNetwork();
    ads->RequestNativeAd();
    ASSERT_TRUE(TickUntil([&] { return ads->CanShowNativeAd(); }));
    AdsManager::ShouldShowNativeAd = false;
    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    EXPECT_FALSE(view->containerObj->ActiveSelf());
}

}  // namespace
