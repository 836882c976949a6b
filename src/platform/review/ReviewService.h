#pragma once
// The in-app review service: asks for the review information, then launches
// the review flow with it (the store's own rating dialog over the game). On a
// desktop the stand-in shows its dialog through a presenter the game installs;
// failures can be switched on ("fail=1": no information, "launchfail=1": the
// flow reports an error), and with no network the information request fails.
// Answers arrive through the deliverer (the main thread) after a short delay.
#include <functional>
#include <memory>
#include <string>

#include "platform/ServiceWorker.h"

namespace spindle::platform {

struct ReviewInfo {
    int id = 0;  // one use each
};

struct ReviewSettings {
    bool failInfo = false;
    bool failLaunch = false;
    float latency = 0.3f;
};

// Shows the review dialog; `done` (main thread) when the player leaves it.
class ReviewDialogPresenter {
public:
    virtual ~ReviewDialogPresenter() = default;
    virtual void PresentReviewDialog(std::function<void(int stars)> done) = 0;
};

class ReviewService {
public:
    // error 0: success.
    using InfoDone = std::function<void(std::shared_ptr<ReviewInfo>, int error)>;
    using LaunchDone = std::function<void(int error)>;
    static ReviewService& Get();
    static ReviewSettings ParseSettings(const std::string& text);

    void Configure(const ReviewSettings& s);
    void SetPresenter(ReviewDialogPresenter* p);
    void SetDeliverer(ServiceWorker::Deliverer d) { worker_.SetDeliverer(std::move(d)); }

    void RequestReviewFlow(InfoDone done);
    // Main thread. A used or missing information fails.
    void LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info, LaunchDone done);
    // Stars given in dialogs so far, 0 for none (tests).
    int LastStars() const;

private:
    mutable std::mutex lock_;
    ReviewSettings settings_;
    ReviewDialogPresenter* presenter_ = nullptr;
    int nextId_ = 1, usedId_ = 0, lastStars_ = 0;
    ServiceWorker worker_;
};

}  // namespace spindle::platform
