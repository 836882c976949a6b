#pragma once
// What every advert slot shares: its unit id (scene value, remotely
// replaceable) and the network's public test id, the load rules (connection,
// started network, one request at a time, 10 s after a failed load), and the
// way network events reach the game: every one runs on the main thread
// through the executor, and is dropped if the slots' owner is gone by then.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "platform/ads/AdObjects.h"

namespace spindle {

class AdNetworkManager;

class AdSlot {
public:
    static constexpr float LoadedAdFailedWaitDuration = 10.0f;  // seconds

    AdSlot(AdNetworkManager* owner, platform::AdFormat format, std::string formatWord, std::string testUnitId);
    virtual ~AdSlot() = default;
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    std::string unitId;  // scene value; "adnet_key_*" may replace it

    // The test id when the facade asks for test ids or the unit id is blank.
    std::string UnitIdInUse() const;
    const std::string& TestUnitId() const { return testUnitId_; }
    const std::string& FormatWord() const { return formatWord_; }
    platform::AdFormat Format() const { return format_; }
    bool IsRequesting() const { return requesting; }
    float FailedTime() const { return failedTime; }
    // An advert is held (and, for full-screen formats, ready).
    virtual bool CanShow() const = 0;
    // Drops the held advert.
    virtual void Destroy() = 0;

    // Seconds of real time since the process started.
    static float Now();

protected:
    // Connection, started network, no running request, not within the wait after a failure.
    bool LoadAllowed() const;
    // Queues actions for the main thread's next frame; an action is dropped
    // if the slots' owner (and so this slot) is gone by then. Made on the main
    // thread and handed to network callbacks, which must not touch the slot.
    using MainPost = std::function<void(std::function<void()>)>;
    MainPost Poster() const;
    // A failed load: its time, and the "ads_load_fail" event when an error was given.
    void LoadFailed(const std::optional<platform::AdError>& error);
    // "ad_revenue_sdk" for an impression of this slot.
    void LogPaid(long long micros, const std::string& source) const;

    engine::Ref<AdNetworkManager> owner_;
    uint64_t ownerId_ = 0;
    bool requesting = false;
    float failedTime = -1;

private:
    platform::AdFormat format_;
    std::string formatWord_, testUnitId_;
};

}  // namespace spindle
