#include "services/Services.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/SignalCrashReporter.h"
#include "platform/games/LocalGamesService.h"
#include "services/AdBannerLayer.h"
#include "services/AdOverlay.h"
#include "services/ConsentCheck.h"
#include "services/InAppRating.h"
#include "services/RatingPanel.h"
#include "services/ReviewDialog.h"
#include "services/PermissionDialog.h"
#include "platform/device/Permissions.h"
#include "platform/review/ReviewService.h"
#include "platform/device/WebAddress.h"
#include "services/ConsentForm.h"
#include "ui/SettingPanel.h"
#include "platform/consent/ConsentService.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "engine/ui/EventSystem.h"
#include "ui/AudioManager.h"
#include "data/Utility.h"
#include "ui/EventExecutor.h"
#include "ui/LoadingPanel.h"
#include "ui/SharedPanels.h"
#include "ui/SharedUIManager.h"

namespace spindle {

void Services::Configure(const ServiceOptions& o) {
    platform::AnalyticsService::Configure(o.dataDir, o.remoteConfig);
    platform::SignalCrashReporter::Install(o.dataDir + "/crashes");
    platform::AdNetwork::Get().Configure(platform::AdNetwork::ParseSettings(o.ads));
    platform::AdNetwork::Get().SetOnline(!o.offline);
    // Games-service answers reach the game on the main thread.
    platform::GamesService::SetDispatcher(
        [](std::function<void()> fn) { EventExecutor::ExecuteInUpdate(std::move(fn)); });
    WebAddress::SetRecordOnly(o.recordWebAddresses || WebAddress::RecordOnly());
    auto& review = platform::ReviewService::Get();
    review.SetDeliverer([](std::function<void()> fn) { EventExecutor::ExecuteInUpdate(std::move(fn)); });
    review.Configure(platform::ReviewService::ParseSettings(o.review));
    auto& permissions = platform::Permissions::Get();
    permissions.SetDeliverer([](std::function<void()> fn) { EventExecutor::ExecuteInUpdate(std::move(fn)); });
    permissions.Configure(o.dataDir);
    auto& consent = platform::ConsentService::Get();
    consent.SetDeliverer([](std::function<void()> fn) { EventExecutor::ExecuteInUpdate(std::move(fn)); });
    consent.Configure(o.dataDir, platform::ConsentService::SettingsForRegion(o.consentRegion));
    if (auto* games = dynamic_cast<platform::LocalGamesService*>(&platform::GamesService::Get()))
        games->Configure(o.dataDir, platform::LocalGamesService::ParseSettings(o.games));
}

void Services::InstallSceneChangeHooks() {
    // Scene changes hide the banners and go behind the shared curtain.
    auto& hooks = Utility::Hooks();
    hooks.HideAllBannerAds = [] {
        if (auto* ads = AdsManager::Instance()) ads->HideAllBannerAds();
    };
    hooks.HasLoadingPanel = [] { return SharedUIManager::Instance() && SharedUIManager::LoadingPanel(); };
    // Uses the panel without a null check, so a caller must get true from HasLoadingPanel first.
    // The speed is set before Show so that the closing clip runs at that pace from its start.
    hooks.ShowLoadingPanel = [](float speed, std::function<void()> onShown) {
        LoadingPanel* panel = SharedUIManager::LoadingPanel();
        panel->SetSpeed(speed);
        panel->Show(true, std::move(onShown));
    };
    hooks.HideLoadingPanel = [] {
        if (SharedUIManager::Instance())
            if (LoadingPanel* panel = SharedUIManager::LoadingPanel(); panel && panel->Showing()) panel->Hide(true);
    };
}

void Services::EnsureCreated() {
    EventExecutor::Initialize();
    engine::EventSystem::EnsureExists();
    if (!AudioManager::Instance()) SharedPanels::BuildAudioManager();
    if (!SharedUIManager::Instance()) SharedPanels::Build();
    if (SharedUIManager* ui = SharedUIManager::Instance(); ui && !ui->ratingPanel) {
        ui->ratingPanel = RatingPanel::Build(ui->transform());
        ui->ratingPanel->transform()->SetAsFirstSibling();  // under the branded curtain
    }
    if (!InAppRating::Instance()) engine::GameObject::Create("InAppRating")->AddComponent<InAppRating>();
    ReviewDialog::EnsureCreated();
    PermissionDialog::EnsureCreated();
    InstallSceneChangeHooks();
    AdOverlay::EnsureCreated();
    AdBannerLayer::EnsureCreated();
    if (!AnalyticsManager::Instance()) {
        auto* go = engine::GameObject::Create("AnalyticsManager");
        go->AddComponent<AnalyticsManager>();
    }
    ConsentForm::EnsureCreated();
    SettingPanel::showPrivacyOptionsForm = [] { ConsentCheck::ShowPrivacyOptionsForm(); };
    if (!AdsManager::Instance()) {
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        // The consent flow starts the ad network once the player's answer is known.
        auto* consentGo = engine::GameObject::Create("ConsentCheck");
        engine::DontDestroyOnLoad(consentGo);
        consentGo->AddComponent<ConsentCheck>();
    }
}

}  // namespace spindle
