#include "platform/review/ReviewService.h"

#include <sstream>

#include "platform/ads/AdNetwork.h"

namespace spindle::platform {

ReviewService& ReviewService::Get() {
    static ReviewService service;
    return service;
}

ReviewSettings ReviewService::ParseSettings(const std::string& text) {
    ReviewSettings s;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        const bool on = std::strtof(item.c_str() + eq + 1, nullptr) != 0;
        if (key == "fail") s.failInfo = on;
        if (key == "launchfail") s.failLaunch = on;
    }
    return s;
}

void ReviewService::Configure(const ReviewSettings& s) {
    std::lock_guard<std::mutex> g(lock_);
    settings_ = s;
}

void ReviewService::SetPresenter(ReviewDialogPresenter* p) {
    std::lock_guard<std::mutex> g(lock_);
    presenter_ = p;
}

int ReviewService::LastStars() const {
    std::lock_guard<std::mutex> g(lock_);
    return lastStars_;
}

void ReviewService::RequestReviewFlow(InfoDone done) {
    ReviewSettings s;
    {
        std::lock_guard<std::mutex> g(lock_);
        s = settings_;
    }
    worker_.Post(
        [this, s, done = std::move(done)] {
            std::shared_ptr<ReviewInfo> info;
            int error = 0;
            if (s.failInfo || !AdNetwork::Get().Online()) {
                error = -100;  // the store could not be reached
            } else {
                std::lock_guard<std::mutex> g(lock_);
                info = std::make_shared<ReviewInfo>(ReviewInfo{nextId_++});
            }
            if (done) worker_.Deliver([done, info, error] { done(info, error); });
        },
        s.latency);
}

void ReviewService::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info, LaunchDone done) {
    ReviewDialogPresenter* p;
    bool fail;
    {
        std::lock_guard<std::mutex> g(lock_);
        p = presenter_;
        fail = settings_.failLaunch || !info || info->id <= usedId_;
        if (info && !fail) usedId_ = info->id;
    }
    if (fail || !p) {
        if (done) worker_.Deliver([done] { done(-2); });
        return;
    }
    // Whatever the player does there, the flow reports success: the store does not say.
    p->PresentReviewDialog([this, done](int stars) {
        {
            std::lock_guard<std::mutex> g(lock_);
            lastStars_ = stars;
        }
        if (done) worker_.Deliver([done] { done(0); });
    });
}

}  // namespace spindle::platform
