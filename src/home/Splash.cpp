#include "home/Splash.h"

#include <string>

#include "data/DateTime.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/games/GamesService.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/ComboManager.h"
#include "shop/ItemShopType.h"
#include "ui/EffectRotation.h"

namespace spindle {

namespace {
constexpr int kFirstRunCoins = 500;
constexpr int kFirstOwnedChisels = 3;

const char* StatusName(platform::SignInStatus s) {
    switch (s) {
        case platform::SignInStatus::Success: return "Success";
        case platform::SignInStatus::Canceled: return "Canceled";
        case platform::SignInStatus::InternalError: break;
    }
    return "InternalError";
}
}  // namespace

bool Splash::IsFirstTime() { return PrefManager::GetBool(PrefManager::KEY_IS_FIRST_TIME, true); }
void Splash::SetIsFirstTime(bool value) { PrefManager::SetBool(PrefManager::KEY_IS_FIRST_TIME, value); }

void Splash::InitFirstData() {
    // The starting data reaches the disk as a whole: a run stopped half way
    // never leaves a player with coins but no workshop.
    PrefManager::Transaction tx;
    SetIsFirstTime(false);
    PrefManager::SetCoin(kFirstRunCoins);
    for (ItemShopType type : ALL_ITEM_SHOP_TYPES) {
        PrefManager::SetInt(ShopKeys::CurSelectedItem(type), 0);
        PrefManager::SetBool(ShopKeys::IsBoughtItem(type, 0), true);
    }
    PrefManager::SetInt(PrefManager::KEY_CUR_SELECTED_HILT, -1);
    PrefManager::SetBool(ShopKeys::IsOwnedHilt(-1), true);
    for (int i = 0; i < kFirstOwnedChisels; ++i)
        PrefManager::SetBool(PrefManager::KeyNoSeparator(PrefManager::KEY_IS_OWNED_CHISEL, i), true);
    // Owned, not put to use: the plain workshop stays as it is.
    for (const ComboData& combo : ComboManager::Bundles()) combo.OwnCombo();
    tx.Commit();
}

void Splash::SaveThisLoginInfo() {
    const DateTime today = DateTime::Today();
    const auto first = PrefManager::FindDate(PrefManager::KEY_FIRST_LOGIN_DATE);
    if (!first) {
        PrefManager::SetDate(PrefManager::KEY_FIRST_LOGIN_DATE, today);
        PrefManager::SetDate(KEY_LAST_LOGIN_DATE, today);
        PrefManager::SetLoginContinuousDaysCount(1);
        return;
    }
    // Saves from before the last-start day was kept count from the first start.
    const DateTime previous = PrefManager::FindDate(KEY_LAST_LOGIN_DATE).value_or(*first);
    const int days = DateTime::CalendarDaysBetween(previous, today);
    // Same day, or the clock was set back: the streak stands.
    if (days <= 0) return;
    const int count = PrefManager::LoginContinuousDaysCount();
    PrefManager::SetLoginContinuousDaysCount(days == 1 ? (count < 1 ? 1 : count + 1) : 1);
    PrefManager::SetDate(KEY_LAST_LOGIN_DATE, today);
}

void Splash::LoadGame() {
    // Set first: the home reads it as it is built, whenever the change happens.
    Utility::IS_FROM_SPLASH_SCENE = true;
    Utility::LoadScene("Home", true, 1.0f);
}

void Splash::ProcessAuthentication(platform::SignInStatus status) {
    AnalyticsManager::LogEvent("tarn_login", {{"status", std::string(StatusName(status))}});
    if (status == platform::SignInStatus::Success) Utility::IS_LOGGED_IN_GAMES_SERVICE = true;
}

void Splash::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    engine::Time::SetTargetFrameRate(60);
    Utility::START_TIME_LOADING_EVENT_SPLASH = engine::Time::RealtimeSinceStartup();
    PrefManager::SetBool(ShopKeys::IsOwnedHilt(-1), true);
    SaveThisLoginInfo();
}

void Splash::Start() { StartRoutine(StartLoading(), "SplashLoading"); }

void Splash::SetFill(float fill) {
    if (engine::Image* img = imgProgress.Get()) img->SetFillAmount(fill);
}

engine::Routine Splash::StartLoading() {
    platform::GamesService::Get().Authenticate(&Splash::ProcessAuthentication);
    elapsed_ = 0;
    while (elapsed_ < MIN_TIME_TO_LOAD) {
        if (!Utility::IsRequestingConsent) {
            SetFill(elapsed_ / (MIN_TIME_TO_LOAD + 0.2f));
            elapsed_ += engine::Time::DeltaTime();
        }
        co_await engine::NextFrame();
    }
    std::function<bool()> canShow = canShowOpenAd;
    if (!canShow)
        canShow = [] {
            AdsManager* ads = AdsManager::Instance();
            return !ads || ads->CanShowOpenAd();
        };
    for (;;) {
        const bool waitForAd = !IsFirstTime() && elapsed_ < MAX_TIME_TO_LOAD && !canShow();
        if (!waitForAd) break;
        elapsed_ += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    SetFill(1.0f);
    co_await engine::NextFrame();
    if (IsFirstTime()) {
        Utility::IS_FIRST_TIME = true;
        // Clears the first-time flag in the same transaction as the data.
        InitFirstData();
        LoadGame();
    } else if (showOpenAd) {
        showOpenAd(&Splash::LoadGame);
    } else if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowOpenAd(&Splash::LoadGame);
    } else {
        LoadGame();
    }
}

void Splash::Build() {
    using engine::UiFactory;
    engine::Canvas* canvas = UiFactory::CreateCanvas("StartUp", 0);
    engine::Transform* root = canvas->transform();
    engine::Image* bg = UiFactory::CreateImage(root, "Wall", "", {1080, 1920}, engine::Color::Bytes(196, 140, 92));
    UiFactory::Rect(bg)->Stretch();
    engine::Image* logo = UiFactory::CreateImage(root, "Logo", "logo", {860, 420});
    logo->SetType(engine::ImageType::Simple);
    logo->SetPreserveAspect(true);
    UiFactory::Rect(logo)->SetAnchoredPosition({0, 240});
    engine::Image* spinner = UiFactory::CreateImage(root, "Spinner", "spinner", {112, 112});
    spinner->SetType(engine::ImageType::Simple);
    UiFactory::Rect(spinner)->SetAnchoredPosition({0, -260});
    spinner->gameObject()->AddComponent<EffectRotation>()->speed = -240;

    engine::Image* frame = UiFactory::CreateImage(root, "ProgressFrame", "progress_frame", {700, 64});
    UiFactory::Rect(frame)->Place({0.5f, 0}, {0, 300}, {700, 64});
    engine::Image* fill = UiFactory::CreateImage(frame->transform(), "Fill", "progress_fill", {680, 46});
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    engine::Text* label = UiFactory::CreateText(root, "Loading", "Loading...", 44, {700, 70});
    UiFactory::Rect(label)->Place({0.5f, 0}, {0, 380}, {700, 70});
    label->SetOutline(engine::Color::Bytes(59, 36, 21), 4);

    auto* splash = canvas->gameObject()->AddComponent<Splash>();
    splash->imgProgress = fill;
}

}  // namespace spindle
