/*
 * Answers requests through one worker thread fed by a queue of timed jobs. Start and Load settle
 * the outcome on the calling thread and Post the callbacks, so going offline later doesn't alter
 * an answer already on its way. Load sets a format's ready flag and Show uses it up; loads fail
 * until a successful Start has been answered.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <chrono>
#include <sstream>

namespace spindle::platform {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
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
        // strtof gives 0 for text that is no number, and the limits below turn fill=1.7 into 1.
        const float v = std::strtof(item.c_str() + eq + 1, nullptr);
        if (key == "fill")
            s.fill = std::clamp(v, 0.0f, 1.0f);
        else if (key == "latency")
            s.latency = std::max(0.0f, v);
        else if (key == "fail")
            s.failStart = v != 0;
        else if (key == "inter")
            s.interstitialSeconds = std::max(0.0f, v);
        else if (key == "reward")
            s.rewardedSeconds = std::max(0.0f, v);
    }
    return s;
}

void AdNetwork::Configure(const AdSettings& s) {
    std::lock_guard<std::mutex> g(lock_);
    settings_ = s;
}

void AdNetwork::Post(std::function<void()> job, float delay) {
    {
        std::lock_guard<std::mutex> g(lock_);
        jobs_.push_back({Now() + delay, std::move(job)});
        std::sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
    }
    // Wakes the worker even when it is sleeping towards a later job, as the new one may be due
    // first.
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

void AdNetwork::Start(std::function<void(bool)> done) {
    const bool fail = settings_.failStart || !online_;
    Post(
        [this, fail, done = std::move(done)] {
            started_ = !fail;
            if (done) done(!fail);
        },
        settings_.latency);
}

void AdNetwork::Load(AdFormat format, std::function<void(bool, int, const std::string&)> done) {
    float roll;
    {
        std::lock_guard<std::mutex> g(lock_);
        rng_ = rng_ * 1103515245u + 12345u;
        // Sixteen bits become 0..1: 32768 gives about 0.5, which passes at a fill of 0.8.
        roll = static_cast<float>((rng_ >> 8) & 0xFFFF) / 65535.0f;
    }
    const bool ok = started_ && online_ && roll < settings_.fill;
    const int code = settings_.errorCode;
    Post(
        [this, format, ok, code, done = std::move(done)] {
            if (ok) ready_[static_cast<int>(format)] = true;
            if (done) done(ok, ok ? 0 : code, ok ? "" : "No fill.");
        },
        settings_.latency);
}

bool AdNetwork::IsReady(AdFormat format) const { return ready_[static_cast<int>(format)]; }

bool AdNetwork::Show(AdFormat format, AdShowEvents events) {
    auto& ready = ready_[static_cast<int>(format)];
    if (!ready) return false;
    ready = false;
    const bool rewarded = format == AdFormat::Rewarded;
    const float seconds = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    // Queued before the presenter runs, ahead of the earned and closed callbacks that finish
    // posts.
    Post(
        [events] {
            if (events.opened) events.opened();
            if (events.paid) events.paid(1500);
        },
        0);
    auto finish = [this, events, rewarded](bool earned) {
        Post(
            [events, rewarded, earned] {
                // The format is tested too, since the path without a presenter passes earned as
                // true for every format.
                if (rewarded && earned && events.earned) events.earned();
                if (events.closed) events.closed();
            },
            0);
    };
    if (presenter_)
        presenter_->Present(format, seconds, finish);
    else
        finish(true);  // no screen to show it on: it plays out unseen
    return true;
}

void AdNetwork::Reset() {
    // The settings and the random state are kept.
    std::lock_guard<std::mutex> g(lock_);
    jobs_.clear();
    for (auto& r : ready_) r = false;
    started_ = false;
    online_ = true;
    presenter_ = nullptr;
}

}  // namespace spindle::platform
