#include "services/Services.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/EventExecutor.h"

namespace spindle {

void Services::Configure(const ServiceOptions& o) {
    platform::AnalyticsService::Configure(o.dataDir, o.remoteConfig);
    platform::AdNetwork::Get().Configure(platform::AdNetwork::ParseSettings(o.ads));
    platform::AdNetwork::Get().SetOnline(!o.offline);
}

void Services::EnsureCreated() {
    EventExecutor::Initialize();
    if (!AnalyticsManager::Instance()) {
        auto* go = engine::GameObject::Create("AnalyticsManager");
        go->AddComponent<AnalyticsManager>();
    }
    if (!AdsManager::Instance()) {
        auto* go = engine::GameObject::Create("AdsManager");
        auto* ads = go->AddComponent<AdsManager>();
        ads->InitSdk(DataManager::HasUserConsent());
    }
}

}  // namespace spindle
