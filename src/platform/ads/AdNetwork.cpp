#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <chrono>
#include <sstream>

namespace spindle::platform {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Made-up advertisers of the stand-in network.
const AdCreative kCreatives[] = {
    {"Spindle Pro Tools",
     "Spindle Pro",
     "Install",
     "Sharper chisels, smoother spins.",
     "ad_icon_tools",
     "ad_choices",
     {"ad_image_tools"},
     "https://example.com/spindle-pro-tools",
     "local_house"},
    {"Lumber Lane Market",
     "Lumber Lane",
     "Open",
     "Fresh boards every morning.",
     "ad_icon_lumber",
     "ad_choices",
     {"ad_image_lumber"},
     "https://example.com/lumber-lane",
     "local_mediation_a"},
    {"Sawdust Cafe",
     "Sawdust Cafe",
     "Visit",
     "Coffee for makers, since 1962.",
     "ad_icon_cafe",
     "ad_choices",
     {"ad_image_cafe"},
     "https://example.com/sawdust-cafe",
     "local_mediation_b"},
};
}  // namespace

AdNetwork& AdNetwork::Get() {
    static AdNetwork network;
    return network;
}

// worker_ is declared last in the class, so the other members exist before the thread starts using
// them.
AdNetwork::AdNetwork() : worker_([this] { WorkerLoop(); }) {}

AdNetwork::~AdNetwork() {
    {
        // stop_ is set under the lock so that the worker can't miss the wake-up between its test
        // and its wait. Jobs still queued are dropped; one already running is waited for.
        std::lock_guard<std::mutex> g(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

AdSettings AdNetwork::ParseSettings(const std::string& text) {
    AdSettings s;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        const float v = std::strtof(item.c_str() + eq + 1, nullptr);
        if (key == "fill")
            s.fill = std::clamp(v, 0.0f, 1.0f);
        else if (key == "latency")
            s.latency = std::clamp(v, 0.0f, 60.0f);
        else if (key == "fail")
            s.failStart = v != 0;
        else if (key == "showfail")
            s.showFail = std::clamp(v, 0.0f, 1.0f);
        else if (key == "inter")
            s.interstitialSeconds = std::clamp(v, 0.0f, 120.0f);
        else if (key == "reward")
            s.rewardedSeconds = std::clamp(v, 0.0f, 120.0f);
    }
    return s;
}

void AdNetwork::Configure(const AdSettings& s) {
    std::lock_guard<std::mutex> g(lock_);
    settings_ = s;
}

AdSettings AdNetwork::Settings() const {
    std::lock_guard<std::mutex> g(lock_);
    return settings_;
}

void AdNetwork::SetPresenter(AdPresenter* p) {
    std::lock_guard<std::mutex> g(lock_);
    presenter_ = p;
}

AdPresenter* AdNetwork::Presenter() const {
    std::lock_guard<std::mutex> g(lock_);
    return presenter_;
}

void AdNetwork::SetMediationConsent(const std::string& network, const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> g(lock_);
    const std::string name = network + "." + key;
    for (auto& [k, v] : consent_)
        if (k == name) {
            v = value;
            return;
        }
    consent_.emplace_back(name, value);
}

std::vector<std::pair<std::string, std::string>> AdNetwork::MediationConsent() const {
    std::lock_guard<std::mutex> g(lock_);
    return consent_;
}

void AdNetwork::Post(std::function<void()> job, float delay) {
    {
        std::lock_guard<std::mutex> g(lock_);
        const double due = Now() + delay;
        auto at = std::upper_bound(jobs_.begin(), jobs_.end(), due, [](double d, const Job& j) { return d < j.due; });
        jobs_.insert(at, {due, std::move(job)});
    }
    wake_.notify_all();
}

void AdNetwork::WorkerLoop() {
    std::unique_lock<std::mutex> l(lock_);
    while (!stop_) {
        if (jobs_.empty()) {
            wake_.wait(l);
            continue;
        }
        const double wait = jobs_.front().due - Now();
        if (wait > 0) {
            wake_.wait_for(l, std::chrono::duration<double>(wait));
            continue;
        }
        auto job = std::move(jobs_.front().fn);
        jobs_.pop_front();
        // Unlocked because a job's callback may call Load, which takes the same non-recursive
        // mutex.
        l.unlock();
        job();  // answers come from this thread, like the real network's
        l.lock();
    }
}

float AdNetwork::Roll() {
    std::lock_guard<std::mutex> g(lock_);
    rng_ = rng_ * 1103515245u + 12345u;
    return static_cast<float>((rng_ >> 8) & 0xFFFF) / 65536.0f;
}

std::optional<AdError> AdNetwork::RollLoad() {
    const AdSettings s = Settings();
    if (!online_) return AdError{2, "Network error."};
    if (!started_) return AdError{0, "Internal error: the network has not started."};
    if (Roll() >= s.fill) return AdError{s.errorCode, "No fill."};
    return std::nullopt;
}

bool AdNetwork::RollShowFailure() { return Roll() < Settings().showFail; }

AdCreative AdNetwork::NextCreative() {
    std::lock_guard<std::mutex> g(lock_);
    return kCreatives[creative_++ % (sizeof(kCreatives) / sizeof(kCreatives[0]))];
}

void AdNetwork::Start(std::function<void(bool)> done) {
    const AdSettings s = Settings();
    const bool fail = s.failStart || !online_;
    Post(
        [this, fail, done = std::move(done)] {
            started_ = !fail;
            if (done) done(!fail);
        },
        s.latency);
}

void AdNetwork::LoadFullscreen(AdFormat format, const std::string& unitId, const AdRequest&, FullscreenDone done) {
    ++loads_[static_cast<int>(format)];
    Post(
        [this, format, unitId, done = std::move(done)] {
            const auto error = RollLoad();
            if (!done) return;
            if (error)
                done(nullptr, error);
            else
                done(std::make_shared<FullscreenAd>(format, unitId, NextCreative()), std::nullopt);
        },
        Settings().latency);
}

void AdNetwork::LoadNative(const std::string& unitId, const AdRequest&, NativeDone done) {
    ++loads_[static_cast<int>(AdFormat::Native)];
    Post(
        [this, unitId, done = std::move(done)] {
            const auto error = RollLoad();
            if (!done) return;
            if (error)
                done(nullptr, error);
            else
                done(std::make_shared<NativeAd>(unitId, NextCreative()), std::nullopt);
        },
        Settings().latency);
}

void AdNetwork::RegisterBanner(const std::shared_ptr<BannerView>& view) {
    std::lock_guard<std::mutex> g(lock_);
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    banners_.push_back(view);
}

std::vector<std::shared_ptr<BannerView>> AdNetwork::LiveBannerViews() const {
    std::lock_guard<std::mutex> g(lock_);
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& w : banners_)
        if (auto v = w.lock()) out.push_back(std::move(v));
    return out;
}

void AdNetwork::Reset() {
    std::lock_guard<std::mutex> g(lock_);
    jobs_.clear();
    banners_.clear();
    consent_.clear();
    for (auto& n : loads_) n = 0;
    started_ = false;
    online_ = true;
    presenter_ = nullptr;
    settings_ = AdSettings{};
}

}  // namespace spindle::platform
