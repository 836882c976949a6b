#include "services/InAppRating.h"

#include "data/Utility.h"
#include "platform/device/WebAddress.h"

namespace spindle {

using platform::ReviewInfo;
using platform::ReviewService;

namespace {
struct InfoAnswer {
    bool done = false;
    std::shared_ptr<ReviewInfo> info;
    int error = 0;
};
}  // namespace

void InAppRating::DirectlyOpen() {
    Utility::IsRatingApp = true;
    WebAddress::Open(STORE_DETAILS_ADDRESS + APPLICATION_ID);
}

void InAppRating::InitReview() {
    if (cachedReviewInfo) return;
    initReviewRoutine = StartRoutine(InitReviewRoutine(false), "InitReview");
}

void InAppRating::RateAndReview(Action beforeRating, Action afterRating) {
    StartRoutine(RateAndReviewRoutine(std::move(beforeRating), std::move(afterRating)), "RateAndReview");
}

engine::Routine InAppRating::InitReviewRoutine(bool force) {
    auto answer = std::make_shared<InfoAnswer>();
    ReviewService::Get().RequestReviewFlow([answer](std::shared_ptr<ReviewInfo> info, int error) {
        answer->info = std::move(info);
        answer->error = error;
        answer->done = true;
    });
    auto answered = [answer] { return answer->done; };
    co_await engine::Until(answered);
    if (answer->error == 0 && answer->info) {
        cachedReviewInfo = answer->info;
    } else if (force) {
        DirectlyOpen();
        openedStorePage_ = true;
    }
}

engine::Routine InAppRating::LaunchReviewRoutine() {
    openedStorePage_ = false;
    if (!cachedReviewInfo) {
        if (initReviewRoutine) StopRoutine(initReviewRoutine);
        initReviewRoutine = 0;
        co_await InitReviewRoutine(true);
    }
    if (cachedReviewInfo) {
        auto launched = std::make_shared<InfoAnswer>();
        ReviewService::Get().LaunchReviewFlow(cachedReviewInfo, [launched](int error) {
            launched->error = error;
            launched->done = true;
        });
        auto finished = [launched] { return launched->done; };
        co_await engine::Until(finished);
        cachedReviewInfo.reset();
        if (launched->error != 0) DirectlyOpen();
        co_return;
    }
    // The forced request that failed has opened the store page already.
    if (!openedStorePage_) DirectlyOpen();
}

engine::Routine InAppRating::RateAndReviewRoutine(Action beforeRating, Action afterRating) {
    if (beforeRating) beforeRating();
    co_await LaunchReviewRoutine();
    if (afterRating) afterRating();
}

}  // namespace spindle
