#include "services/AdSlot.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "platform/ads/AdNetwork.h"
#include "services/AdNetworkManager.h"
#include "services/AdsManager.h"
#include "ui/EventExecutor.h"

namespace spindle {

AdSlot::AdSlot(AdNetworkManager* owner, platform::AdFormat format, std::string formatWord, std::string testUnitId)
    : owner_(owner),
      ownerId_(owner ? owner->InstanceId() : 0),
      format_(format),
      formatWord_(std::move(formatWord)),
      testUnitId_(std::move(testUnitId)) {}

float AdSlot::Now() { return engine::Time::RealtimeSinceStartup(); }

std::string AdSlot::UnitIdInUse() const {
    const bool blank = std::all_of(unitId.begin(), unitId.end(), [](unsigned char c) { return std::isspace(c); });
    const AdsManager* ads = AdsManager::Instance();
    if (blank || (ads && ads->ShouldUseKeyTest())) return testUnitId_;
    return unitId;
}

bool AdSlot::LoadAllowed() const {
    const AdNetworkManager* net = owner_.Get();
    if (!AdsManager::HasInternet || !net || !net->HasInitSucceeded() || requesting) return false;
    return !(failedTime > 0 && Now() - failedTime < LoadedAdFailedWaitDuration);
}

AdSlot::MainPost AdSlot::Poster() const {
    const uint64_t id = ownerId_;
    return [id](std::function<void()> fn) {
        EventExecutor::ExecuteInUpdate([id, fn = std::move(fn)] {
            if (engine::Object::IsAlive(id)) fn();
        });
    };
}

void AdSlot::LoadFailed(const std::optional<platform::AdError>& error) {
    requesting = false;
    failedTime = Now();
    if (!error) return;
    if (AdsManager* ads = AdsManager::Instance())
        ads->LogAdsLoadFailEvent(platform::AdNetwork::PlatformName(), formatWord_, UnitIdInUse(), error->code,
                                 error->message);
}

void AdSlot::LogPaid(long long micros, const std::string& source) const {
    if (AdsManager* ads = AdsManager::Instance())
        ads->LogAdRevenueEvent(static_cast<double>(micros), formatWord_, UnitIdInUse(), source);
}

}  // namespace spindle
