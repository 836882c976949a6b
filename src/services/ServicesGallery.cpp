#include "services/ServicesGallery.h"

#include <string>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/AdOverlay.h"
#include "services/AdsManager.h"
#include "services/ConsentForm.h"
#include "services/NativeAdUi.h"
#include "services/RatingPanel.h"
#include "services/PermissionDialog.h"
#include "services/ReviewDialog.h"
#include "ui/PanelKit.h"
#include "ui/SettingPanel.h"
#include "ui/SharedUIManager.h"

namespace spindle {

using engine::Color;
using engine::UiFactory;

namespace {
enum Page {
    kBanner,
    kMediumBanner,
    kCollapsibleOpen,
    kCollapsibleClosed,
    kInterstitial,
    kRewarded,
    kAppOpen,
    kNativePlaceholder,
    kNativeReal,
    kConsentForm,
    kPrivacyForm,
    kRatingPanel,
    kReviewDialog,
    kNotificationPermission,
    kPageCount
};
const char* const kNames[kPageCount] = {"Banner at the bottom",
                                        "Medium banner (320 x 100)",
                                        "Collapsible banner, expanded",
                                        "Collapsible banner closed: the banner",
                                        "Interstitial",
                                        "Rewarded advert",
                                        "App-open advert",
                                        "Native view: promotional clip",
                                        "Native view: a native advert",
                                        "Consent form",
                                        "Privacy options from the settings",
                                        "Rating prompt",
                                        "Store review dialog",
                                        "Notification permission"};
AdsManager* Ads() { return AdsManager::Instance(); }
// Each showing page is a first advert of the run.
void ResetAdClocks() {
    DataManager::SetPrevTimeShowInterAd(-1);
    DataManager::SetPrevTimeShowOpenAd(-1);
}
}  // namespace

int ServicesGallery::PageCount() { return kPageCount; }
const char* ServicesGallery::PageName(int page) { return page >= 0 && page < kPageCount ? kNames[page] : ""; }

void ServicesGallery::Build() {
    engine::Canvas* canvas = UiFactory::CreateCanvas("ServicesGallery", 0);
    engine::Transform* root = canvas->transform();
    engine::Image* wall = UiFactory::CreateImage(root, "Wall", "", {1080, 1920}, Color::Bytes(196, 140, 92), 0);
    UiFactory::Rect(wall)->Stretch();
    engine::Image* logo = UiFactory::CreateIcon(root, "logo", {620, 300});
    UiFactory::Rect(logo)->Place({0.5f, 1}, {0, -260}, {620, 300});
    engine::Text* title = PanelKit::CreateTitle(root, "", 56, {1000, 120});
    UiFactory::Rect(title)->Place({0.5f, 1}, {0, -90}, {1000, 120});
    auto* gallery = canvas->gameObject()->AddComponent<ServicesGallery>();
    gallery->title_ = title;
    NativeAdUi* native = NativeAdUi::Build(root, {1000, 330});
    UiFactory::Rect(native)->Place({0.5f, 0.5f}, {0, 60}, {1000, 330});
    native->gameObject()->SetActive(false);
    gallery->native_ = native;
}

void ServicesGallery::Start() {
    AdsManager::ignoreTutorialsGate = true;
    // A showcase: every frame drawn, so its frames keep pace with the services' answers.
    engine::Redraw::SetAlways(true);
    StartRoutine(Pages(), "Pages");
}

engine::Routine ServicesGallery::WaitForNetwork() {
    auto started = [] { return Ads() && Ads()->HasAdSdkInitSucceeded(); };
    co_await engine::Until(started);
}

engine::Routine ServicesGallery::Pages() {
    co_await WaitForNetwork();
    if (startPage >= 0) {
        co_await ShowPage(startPage % kPageCount);
        co_return;
    }
    for (int p = 0;; p = (p + 1) % kPageCount) {
        co_await ShowPage(p);
        co_await engine::RealSeconds(PAGE_SECONDS);
        // A full-screen advert closes once its countdown allows.
        auto closable = [] { return !AdOverlay::Instance() || AdOverlay::Instance()->SecondsLeft() <= 0; };
        co_await engine::Until(closable);
        ClearPage();
    }
}

void ServicesGallery::ClearPage() {
    if (AdsManager* ads = Ads()) ads->HideAllBannerAds();
    if (AdOverlay* overlay = AdOverlay::Instance(); overlay && overlay->Showing()) overlay->Close();
    if (ConsentForm* form = ConsentForm::Instance(); form && form->Showing()) form->Answer(false);
    if (ReviewDialog* review = ReviewDialog::Instance(); review && review->Showing()) review->Close(false);
    if (PermissionDialog* ask = PermissionDialog::Instance(); ask && ask->Showing()) ask->Answer(false);
    if (SharedUIManager::Instance()) {
        if (SettingPanel* s = SharedUIManager::SettingPanel(); s && s->Showing()) s->Hide(false);
        if (RatingPanel* r = SharedUIManager::RatingPanel(); r && r->Showing()) r->Hide(false);
    }
    if (native_) native_->gameObject()->SetActive(false);
}

engine::Routine ServicesGallery::ShowPage(int page) {
    page_ = page;
    if (title_) title_->SetText(std::to_string(page + 1) + "/" + std::to_string(kPageCount) + "  " + kNames[page]);
    AdsManager* ads = Ads();
    switch (page) {
        case kCollapsibleClosed: {
            // The player closes the expanded view: the bottom banner takes its place.
            ads->RequestCollapsibleBannerAd();
            auto ready = [] { return Ads()->Network()->CollapsibleBannerAd()->CanShow(); };
            co_await engine::Until(ready);
            ads->ShowCollapsibleBannerAd();
            co_await engine::RealSeconds(0.5f);
            if (const auto& view = ads->Network()->CollapsibleBannerAd()->View()) view->CloseExpanded();
            auto swapped = [] { return Ads()->IsBannerAdShowing(); };
            co_await engine::Until(swapped);
            break;
        }
        case kBanner: {
            ads->RequestBannerAd();
            auto ready = [] { return Ads()->Network()->BannerAd()->CanShow(); };
            co_await engine::Until(ready);
            ads->ShowBannerAd(AdPosition::Bottom);
            break;
        }
        case kMediumBanner: {
            ads->RequestMediumBannerAd();
            auto ready = [] { return Ads()->Network()->MediumBannerAd()->CanShow(); };
            co_await engine::Until(ready);
            ads->ShowMediumBannerAd(AdPosition::Bottom);
            break;
        }
        case kCollapsibleOpen: {
            ads->RequestCollapsibleBannerAd();
            auto ready = [] { return Ads()->Network()->CollapsibleBannerAd()->CanShow(); };
            co_await engine::Until(ready);
            ads->ShowCollapsibleBannerAd();
            break;
        }
        case kInterstitial: {
            ads->RequestInterAd();
            auto ready = [] { return Ads()->CanShowInterAd(); };
            co_await engine::Until(ready);
            ResetAdClocks();
            ads->ShowInterAd(nullptr, nullptr);
            break;
        }
        case kRewarded: {
            ads->RequestRewardAd();
            auto ready = [] { return Ads()->CanShowRewardAd(); };
            co_await engine::Until(ready);
            ads->ShowRewardAd(nullptr, nullptr);
            break;
        }
        case kAppOpen: {
            ads->RequestOpenAd();
            auto ready = [] { return Ads()->Network()->OpenAd()->CanShow(); };
            co_await engine::Until(ready);
            ResetAdClocks();
            ads->ShowOpenAd(nullptr);
            break;
        }
        case kNativePlaceholder:
            // After the first loads of the run have answered, so no advert replaces the clip.
            co_await engine::RealSeconds(1.0f);
            native_->gameObject()->SetActive(true);
            native_->HideRealNativeAd();
            native_->ShowPlaceholderNativeAd();
            break;
        case kNativeReal: {
            ads->RequestNativeAd();
            auto held = [] { return Ads()->CanShowNativeAd(); };
            co_await engine::Until(held);
            native_->gameObject()->SetActive(true);
            native_->OnNativeAdLoaded();
            break;
        }
        case kConsentForm: ConsentForm::Instance()->PresentConsentForm(false, [](bool) {}); break;
        case kPrivacyForm:
            if (SettingPanel* s = SharedUIManager::SettingPanel()) {
                s->Show(false);
                if (s->privacyBtn) s->privacyBtn->gameObject()->SetActive(true);
            }
            co_await engine::RealSeconds(1.0f);
            ConsentForm::Instance()->PresentConsentForm(true, [](bool) {});
            break;
        case kRatingPanel: SharedUIManager::RatingPanel()->Show(false); break;
        case kReviewDialog: ReviewDialog::Instance()->PresentReviewDialog([](int) {}); break;
        case kNotificationPermission:
            PermissionDialog::Instance()->PresentPermission(platform::Permissions::POST_NOTIFICATIONS, [](bool) {});
            break;
        default: break;
    }
}

}  // namespace spindle
