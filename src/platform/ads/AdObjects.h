#pragma once
// The advert objects of the network: a full-screen advert, a banner view and a
// native advert. Their events arrive on the network's thread; handlers are
// set on the main thread before the call that can raise them (Show, LoadAd).
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spindle::platform {

enum class AdFormat { Banner, MediumBanner, CollapsibleBanner, Interstitial, Rewarded, AppOpen, Native, Count };

// Screen positions of banner views, as the network names them.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdError {
    int code = 0;
    std::string message;
};

// Request extras are text pairs ("collapsible" = "bottom").
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    std::string Extra(const std::string& key) const;
};

// Banner size in density-independent pixels; a width of 0 is the full screen width.
struct AdSize {
    int width = 0;
    int height = 50;
    static AdSize AnchoredAdaptiveFullWidth() { return {0, 56}; }
    static AdSize MediumBanner() { return {320, 100}; }
};

// What an advert shows: made-up advertisers of the stand-in network.
struct AdCreative {
    std::string headline, advertiser, callToAction, body;
    std::string iconSprite, adChoicesSprite;
    std::vector<std::string> imageSprites;
    std::string url;
    std::string source;  // the mediation source that served it
};

class AdNetwork;

// An interstitial, rewarded or app-open advert held after a load.
class FullscreenAd : public std::enable_shared_from_this<FullscreenAd> {
public:
    FullscreenAd(AdFormat format, std::string unitId, AdCreative creative);
    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    const AdCreative& Creative() const { return creative_; }
    std::string ResponseSource() const { return creative_.source; }
    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const;
    // Main thread. Opens the presenter, or reports a failed show.
    void Show();
    void Destroy();

    struct Events {
        std::function<void(long long micros)> paid;
        std::function<void()> opened, closed, clicked, earned;
        std::function<void(const AdError&)> failedToShow;
    };
    void SetEvents(Events e);

private:
    Events Handlers() const;
    AdFormat format_;
    std::string unitId_;
    AdCreative creative_;
    mutable std::mutex lock_;
    Events events_;
    bool shown_ = false, destroyed_ = false;
};

// A banner view: created with a unit id, a size and a position; loads, then
// is shown or hidden. A load with the "collapsible" extra opens expanded the
// first time it is shown; closing the expanded view collapses it.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(const std::string& unitId, AdSize size, AdPosition position);
    BannerView(std::string unitId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy();
    bool IsCollapsible() const;

    struct Events {
        std::function<void()> loaded, clicked, expandedClosed;
        std::function<void(const AdError&)> loadFailed;
        std::function<void(long long micros)> paid;
    };
    void SetEvents(Events e);

    // What the game draws (main thread).
    struct State {
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool loaded = false, visible = false, expanded = false, destroyed = false;
        AdCreative creative;
    };
    State Snapshot() const;
    // The player tapped the banner or the expanded view's close button (main thread).
    void Click();
    void CloseExpanded();

private:
    Events Handlers() const;
    mutable std::mutex lock_;
    State state_;
    Events events_;
    bool collapsible_ = false, expandedOnce_ = false;
    int generation_ = 0;  // a newer load replaces the answer of an older one
};

// A native advert: its assets for the game's own view, and its events.
class NativeAd {
public:
    explicit NativeAd(std::string unitId, AdCreative creative);
    const std::string& UnitId() const { return unitId_; }
    const AdCreative& Creative() const { return creative_; }
    std::string ResponseSource() const { return creative_.source; }
    // The views that show the assets, by role ("icon", "headline", ...), for click tracking.
    void RegisterView(const std::string& role, uint64_t viewId);
    std::vector<std::pair<std::string, uint64_t>> RegisteredViews() const;
    // The player tapped a registered view (main thread).
    void Click();
    void Destroy();
    bool Destroyed() const;

    struct Events {
        std::function<void(long long micros)> paid;
        std::function<void()> clicked, impression;
    };
    void SetEvents(Events e);
    // The first registration of a view counts as an impression (paid event).
    void RecordImpression();

private:
    Events Handlers() const;
    std::string unitId_;
    AdCreative creative_;
    mutable std::mutex lock_;
    Events events_;
    std::vector<std::pair<std::string, uint64_t>> views_;
    bool destroyed_ = false, impressed_ = false;
};

}  // namespace spindle::platform
