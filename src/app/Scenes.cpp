#include "app/Scenes.h"

#include <CLI/CLI.hpp>

#include "bot/Autoplay.h"
#include "bot/ShopErrands.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"
#include "services/AdsManager.h"
#include "services/Services.h"
#include "services/ServicesGallery.h"
#include "data/DateTime.h"
#include "home/MissionsAtHome.h"
#include "shop/LeaderboardManager.h"
#include "shop/MissionGallery.h"
#include "shop/MissionManager.h"
#include "data/Utility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "home/HomeShop.h"
#include "home/HomeScene.h"
#include "home/Splash.h"
#include "play/PlayScene.h"
#include "shop/ShopGallery.h"
#include "ui/EffectRotation.h"
#include "ui/GalleryStage.h"
#include "home/ProgressionGallery.h"
#include "home/ProgressionHome.h"
#include "ui/PanelGallery.h"
#include "ui/SharedUIManager.h"
#include "ui/ToastMessage.h"
#include "ui/UiGallery.h"

namespace spindle {

void AddGameOptions(CLI::App& cli, AppOptions& opt) {
    cli.add_option("--ads", opt.ads, "Ad network stand-in: fill=0..1,latency=S,fail=1,inter=S,reward=S");
    cli.add_option("--games", opt.games, "Games service stand-in: fail=1,latency=S,rivals=N");
    cli.add_option("--consent-region", opt.consentRegion, "Consent stand-in region: eea (asks) or other")
        ->check(CLI::IsMember({"eea", "other"}));
    cli.add_option("--review", opt.review, "In-app review stand-in: fail=1 (no review information), launchfail=1");
    cli.add_option("--services-page", ServicesGallery::startPage,
                   "With --scene ServicesGallery: stay on page N (0-based) instead of going through them all");
    cli.add_option("--remote-config", opt.remoteConfig, "Remote configuration JSON file");
    cli.add_flag("--offline", opt.offline, "Start with no network (F9 toggles it in a window)");
    cli.add_option("--pattern", opt.pattern, "With --scene PlayScene: the pattern id to play");
    cli.add_option("--today", opt.today, "The day the game takes as today (YYYY-MM-DD; default: the clock)")
        ->check(CLI::Validator(
            [](const std::string& text) { return DateTime::ParseDay(text) ? std::string() : "expected YYYY-MM-DD"; },
            "YYYY-MM-DD"));
    bot::Autoplay::AddOptions(cli);
}

void RegisterScenes(engine::Engine& eng, const AppOptions& opt) {
    (void)eng;
    if (!opt.today.empty()) DateTime::SetToday(DateTime::ParseDay(opt.today));
    Services::Configure({engine::Paths::PersistentDataPath(), opt.remoteConfig, opt.ads, opt.games, opt.consentRegion,
                         opt.review, opt.headless, opt.offline});
    Services::EnsureCreated();
    // The missions live for the whole run and count from its first frame.
    if (!MissionManager::Instance()) engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
    if (!LeaderboardManager::Instance())
        engine::GameObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
    // The ads facade speaks through the shared toast and offline overlay, in
    // whatever scene has them up (it asks every frame while offline).
    AdsManager::ShowToast = [](const std::string& msg) {
        if (ToastMessage* toast = ToastMessage::Instance()) toast->ShowToast(msg);
    };
    AdsManager::ShowOfflinePanel = [] {
        if (SharedUIManager* ui = SharedUIManager::Instance())
            if (engine::GameObject* overlay = ui->offlinePanelObj.Get()) overlay->SetActive(true);
    };
    ProgressionHome::Register();
    engine::SceneManager::Register(Splash::kSceneName, 0, [] { Splash::Build(); });
    HomeShop::Register();
    bot::ShopErrands::Register();
    engine::SceneManager::Register(HomeScene::kSceneName, HomeScene::kBuildIndex, [] { HomeScene::Build(); });
    // Not part of the game's flow: a showcase of the interface widgets.
    engine::SceneManager::Register(UiGallery::kSceneName, 100, [] { UiGallery::Build(); });
    engine::SceneManager::Register(ServicesGallery::kSceneName, ServicesGallery::kBuildIndex,
                                   [] { ServicesGallery::Build(); });
    engine::SceneManager::Register(PanelGallery::kSceneName, 101, [] { PanelGallery::Build(); });
    engine::SceneManager::Register(ProgressionGallery::kSceneName, 102, [] { ProgressionGallery::Build(); });
    engine::SceneManager::Register(ProgressionGallery::kCollectionSceneName, 103,
                                   [] { ProgressionGallery::BuildCollection(); });
    engine::SceneManager::Register(ShopGallery::kSceneName, 112, [] { ShopGallery::Build(); });
    MissionGallery::Register();
    MissionsAtHome::Install();
    PanelGallery::AddToUiGallery();
    GalleryStage::AddToUiGallery();
    const int pattern = opt.pattern;
    engine::SceneManager::Register(PlayScene::kSceneName, PlayScene::kBuildIndex,
                                   [pattern] { PlayScene::Build(pattern); });
}

std::string StartScene() { return Splash::kSceneName; }

int RunGame(engine::Engine& eng, const AppOptions& opt) {
    // Headless runs take a fixed step so they repeat exactly.
    const float step = opt.headless ? 1.0f / 60.0f : 0.0f;
    // The bot replaces the plain loop and supplies the return code; opt.seed is passed on only
    // here.
    if (bot::Autoplay::Enabled()) return bot::Autoplay::Run(eng, opt.seed, opt.frames, step);
    eng.Run(opt.frames, step);
    return 0;
}

}  // namespace spindle
