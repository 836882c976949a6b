#pragma once
// The advertising network. On a desktop it is a local stand-in that behaves
// like the real one: it starts and loads asynchronously and answers on its own
// worker thread, fills only a share of requests, and can be told to fail.
// Loaded adverts are objects (FullscreenAd, BannerView, NativeAd) whose
// events arrive on that thread too. Full-screen adverts are shown by a
// presenter (an on-screen overlay with a countdown and a close button) that
// the game installs; banner views are drawn by the game from their state.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/AdObjects.h"

namespace spindle::platform {

struct AdSettings {
    float fill = 1.0f;              // share of loads that return an advert
    float latency = 0.2f;           // seconds before a load or start answers
    bool failStart = false;         // the network never starts
    float showFail = 0.0f;          // share of full-screen shows that fail
    int errorCode = 3;              // code given with a no-fill
    float interstitialSeconds = 3;  // overlay length before it can be closed
    float rewardedSeconds = 5;      // countdown before the reward is earned
};

// Shows a full-screen advert and reports back on the main thread.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // `onDone(earned)` when the player closes it; earned only for a finished rewarded countdown.
    virtual void Present(AdFormat format, float seconds, std::function<void(bool earned)> onDone) = 0;
};

class AdNetwork {
public:
    static AdNetwork& Get();
    // Parses "fill=0.8,latency=1.5,fail=1,showfail=0.2"; unknown keys are ignored.
    static AdSettings ParseSettings(const std::string& text);
    void Configure(const AdSettings& s);
    AdSettings Settings() const;
    void SetPresenter(AdPresenter* p);
    AdPresenter* Presenter() const;
    void SetOnline(bool online) { online_ = online; }
    bool Online() const { return online_; }
    // The identifier sent as "ad_platform".
    static const char* PlatformName() { return "local_ads"; }

    // Starts the network; `done(ok)` on the network thread.
    void Start(std::function<void(bool ok)> done);
    bool Started() const { return started_; }
    // The switch that pauses the app while an advert is up (one mobile system has it).
    void SetPauseAppWhileShowing(bool on) { pauseWhileShowing_ = on; }
    // Consent settings handed to the mediation networks, by network and key.
    void SetMediationConsent(const std::string& network, const std::string& key, const std::string& value);
    std::vector<std::pair<std::string, std::string>> MediationConsent() const;

    using FullscreenDone = std::function<void(std::shared_ptr<FullscreenAd>, std::optional<AdError>)>;
    using NativeDone = std::function<void(std::shared_ptr<NativeAd>, std::optional<AdError>)>;
    // Loads a full-screen advert (interstitial, rewarded, app-open); answers on the network thread.
    void LoadFullscreen(AdFormat format, const std::string& unitId, const AdRequest& request, FullscreenDone done);
    void LoadNative(const std::string& unitId, const AdRequest& request, NativeDone done);
    // Banner views that exist, for the game to draw.
    std::vector<std::shared_ptr<BannerView>> LiveBannerViews() const;
    // How many loads were asked for, per format (tests and the services gallery).
    int LoadCount(AdFormat format) const { return loads_[static_cast<int>(format)]; }
    void CountLoad(AdFormat format) { ++loads_[static_cast<int>(format)]; }

    // Drops pending work and held state (tests).
    void Reset();
    ~AdNetwork();

    // Used by the advert objects.
    void Post(std::function<void()> job, float delaySeconds);
    // Decides one load: no fill (with the error) or an advert.
    std::optional<AdError> RollLoad();
    bool RollShowFailure();
    void RegisterBanner(const std::shared_ptr<BannerView>& view);
    AdCreative NextCreative();

private:
    AdNetwork();
    void WorkerLoop();
    float Roll();

    AdSettings settings_;
    AdPresenter* presenter_ = nullptr;
    std::atomic<bool> online_{true};
    std::atomic<bool> started_{false};
    std::atomic<bool> pauseWhileShowing_{false};
    std::atomic<int> loads_[static_cast<int>(AdFormat::Count)] = {};
    mutable std::mutex lock_;
    std::condition_variable wake_;
    struct Job {
        double due;
        std::function<void()> fn;
    };
    std::deque<Job> jobs_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::pair<std::string, std::string>> consent_;
    bool stop_ = false;
    unsigned rng_ = 12345;
    unsigned creative_ = 0;
    std::thread worker_;
};

}  // namespace spindle::platform
