#pragma once
// The store's in-app review dialog as the desktop shows it: the game's icon,
// five stars to tap, "Submit" and "Not now". Whatever the player picks, the
// flow ends; the game is not told the stars.
// Lifecycle: Awake (builds the dialog, installs itself), OnDestroy.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/review/ReviewService.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace spindle {

class ReviewDialog : public engine::Component, public platform::ReviewDialogPresenter {
public:
    static constexpr int CANVAS_ORDER = 460;

    static ReviewDialog* EnsureCreated();
    static ReviewDialog* Instance() { return instance_; }

    void PresentReviewDialog(std::function<void(int stars)> done) override;
    bool Showing() const { return showing_; }
    engine::Button* SubmitButton() const { return submit_.Get(); }
    engine::Button* NotNowButton() const { return notNow_.Get(); }
    void SetStars(int stars);
    void Close(bool submitted);

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    engine::Ref<engine::GameObject> root_;
    std::vector<engine::Ref<engine::Button>> stars_;
    engine::Ref<engine::Button> submit_, notNow_;
    std::function<void(int)> done_;
    int stars_n = 0;
    bool showing_ = false;
    static inline ReviewDialog* instance_ = nullptr;
};

}  // namespace spindle
