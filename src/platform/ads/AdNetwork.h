#pragma once
// The advertising network. On a desktop it is a local stand-in that behaves
// like the real one: it starts and loads asynchronously and answers on its own
// worker thread, fills only a share of requests, and can be told to fail.
// Full-screen adverts are shown by a presenter (an on-screen overlay with a
// countdown and a close button) that the game installs.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace spindle::platform {

enum class AdFormat { Banner, MediumBanner, CollapsibleBanner, Interstitial, Rewarded, AppOpen, Native, Count };

// Screen positions of banner views, as the network names them.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSettings {
    float fill = 1.0f;              // share of loads that return an advert
    float latency = 0.2f;           // seconds before a load or start answers
    bool failStart = false;         // the network never starts
    int errorCode = 3;              // code given with a no-fill
    float interstitialSeconds = 3;  // overlay length before it can be closed
    float rewardedSeconds = 5;      // countdown before the reward is earned
};

// Callbacks of one shown advert; they arrive on the network's thread.
struct AdShowEvents {
    std::function<void()> opened;
    std::function<void()> earned;  // rewarded only
    std::function<void()> closed;
    std::function<void()> failedToShow;
    std::function<void(long long micros)> paid;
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
    // Parses "fill=0.8,latency=1.5,fail=1"; unknown keys are ignored.
    static AdSettings ParseSettings(const std::string& text);
    void Configure(const AdSettings& s);
    const AdSettings& Settings() const { return settings_; }
    void SetPresenter(AdPresenter* p) { presenter_ = p; }
    void SetOnline(bool online) { online_ = online; }
    bool Online() const { return online_; }

    // Starts the network; `done(ok)` on the network thread.
    void Start(std::function<void(bool ok)> done);
    bool Started() const { return started_; }
    // Loads one advert of `format`; `done(ok, code, message)` on the network thread.
    void Load(AdFormat format, std::function<void(bool ok, int code, const std::string& message)> done);
    bool IsReady(AdFormat format) const;
    // Shows the held advert of `format` (main thread); false when none is ready.
    bool Show(AdFormat format, AdShowEvents events);
    // The mediation source name for a shown advert.
    static const char* SourceName() { return "local"; }
    // Drops held adverts and pending work (tests).
    void Reset();
    ~AdNetwork();

private:
    AdNetwork();
    void Post(std::function<void()> job, float delaySeconds);
    void WorkerLoop();

    AdSettings settings_;
    AdPresenter* presenter_ = nullptr;
    std::atomic<bool> online_{true};
    std::atomic<bool> started_{false};
    std::atomic<bool> ready_[static_cast<int>(AdFormat::Count)] = {};
    std::mutex lock_;
    std::condition_variable wake_;
    struct Job {
        double due;
        std::function<void()> fn;
    };
    std::deque<Job> jobs_;
    bool stop_ = false;
    unsigned rng_ = 12345;
    std::thread worker_;
};

}  // namespace spindle::platform
