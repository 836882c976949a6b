#pragma once
// The start-up screen: writes the first-run data, records the day for the
// login streak, asks the games service to sign in, fills the progress bar for
// at least MIN_TIME_TO_LOAD seconds (held while the consent form is up), waits
// up to MAX_TIME_TO_LOAD for an app-open advert, shows it and goes home.
// Lifecycle: Awake (touch, frame rate, login day), Start (the start routine).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace spindle {

namespace platform {
enum class SignInStatus;
}

class Splash : public engine::Component {
public:
    static constexpr const char* kSceneName = "Splash";
    static constexpr float MIN_TIME_TO_LOAD = 5.0f;
    static constexpr float MAX_TIME_TO_LOAD = 9.0f;
    // The last day the game was started, for the login streak.
    static constexpr const char* KEY_LAST_LOGIN_DATE = "key_last_login_date";

    // Scene data.
    engine::Ref<engine::Image> imgProgress;
    // The app-open advert; unset, the ads facade answers.
    std::function<bool()> canShowOpenAd;
    std::function<void(std::function<void()> onClosed)> showOpenAd;

    static bool IsFirstTime();
    static void SetIsFirstTime(bool value);

    // Coins, the plain decorations and hilt in use, chisels 0-2, the bundles.
    static void InitFirstData();
    // The login streak: consecutive calendar days with a start.
    static void SaveThisLoginInfo();
    // Home, behind the loading curtain; the home knows it came from here.
    static void LoadGame();
    static void ProcessAuthentication(platform::SignInStatus status);

    // Builds the start-up scene.
    static void Build();

    void Awake() override;
    void Start() override;

    // Seconds of the minimum phase run so far (held while consent is asked).
    float Elapsed() const { return elapsed_; }

private:
    engine::Routine StartLoading();
    void SetFill(float fill);

    float elapsed_ = 0;
};

}  // namespace spindle
