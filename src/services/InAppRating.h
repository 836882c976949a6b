#pragma once
// The in-app review service as the game uses it: the review information is
// asked for ahead of time; a launch uses it once, and when the in-app flow
// cannot run the store's page for the game opens instead (once).
// Lifecycle: Awake (Singleton).
#include <functional>
#include <memory>
#include <string>

#include "platform/review/ReviewService.h"
#include "ui/Singleton.h"

namespace spindle {

class InAppRating : public Singleton<InAppRating> {
public:
    using Action = std::function<void()>;
    // The store's details address; the application id follows it.
    static inline std::string STORE_DETAILS_ADDRESS = "https://play.google.com/store/apps/details?id=";
    static inline std::string APPLICATION_ID = "com.spindle.woodturning";

    // Starts asking for the review information.
    void InitReview();
    // `beforeRating`, the review flow (or the store page), then `afterRating`.
    void RateAndReview(Action beforeRating, Action afterRating);
    bool HasReviewInfo() const { return cachedReviewInfo != nullptr; }
    // Opens the game's page in the store; the next return to the game shows no app-open advert.
    static void DirectlyOpen();

protected:
    void OnInit() override {}

private:
    engine::Routine InitReviewRoutine(bool force);
    engine::Routine LaunchReviewRoutine();
    engine::Routine RateAndReviewRoutine(Action beforeRating, Action afterRating);
    std::shared_ptr<platform::ReviewInfo> cachedReviewInfo;
    engine::RoutineHandle initReviewRoutine = 0;
    bool openedStorePage_ = false;
};

}  // namespace spindle
