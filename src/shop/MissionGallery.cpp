#include "shop/MissionGallery.h"

#include "data/CoinManger.h"
#include "data/NumberText.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/games/GamesService.h"
#include "play/EvaluatingPanel.h"
#include "shop/ButtonMission.h"
#include "shop/EditUsernamePanel.h"
#include "shop/LeaderboardPanel.h"
#include "shop/MissionPanel.h"
#include "ui/AudioManager.h"
#include "ui/PanelKit.h"
#include "ui/SharedPanels.h"
#include "ui/SharedUIManager.h"

namespace spindle {

using engine::UiFactory;
using engine::Vector2;

namespace {

enum class Step { Missions, Leaderboard, Username };

void SeedProgress() {
    if (PrefManager::HasKey(PrefManager::KEY_CUR_COIN)) return;
    PrefManager::SetCurrentLevel(122);  // 121 products: "Virtuoso"
    PrefManager::SetCoin(900);
    for (int i = 0; i < 3; ++i) EvaluatingPanel::ProductCompleted.Invoke(1, 88);
    PrefManager::SetCoin(540);  // 360 coins spent today
    PrefManager::SetProductsBoughtInShopCount(5);
}

void SignIn() {
    platform::GamesService::Get().Authenticate([](platform::SignInStatus s) {
        if (s == platform::SignInStatus::Success) Utility::IS_LOGGED_IN_GAMES_SERVICE = true;
    });
}

struct Hud {
    engine::Text* coinTxt = nullptr;
    engine::Transform* coinIcon = nullptr;
    CoinManger* coins = nullptr;
};

Hud BuildCoinBar(engine::Transform* root) {
    Hud hud;
    engine::Image* bar = UiFactory::CreateImage(root, "CoinBar", "coin_bar", {400, 110});
    UiFactory::Rect(bar)->Place({0.5f, 1}, {0, -40}, {400, 110});
    engine::Image* icon = UiFactory::CreateIcon(bar->transform(), "icon_coin", {120, 120});
    UiFactory::Rect(icon)->Place({0, 0.5f}, {-30, 4}, {120, 120});
    hud.coinIcon = icon->transform();
    hud.coinTxt = UiFactory::CreateText(bar->transform(), "Coins", NumberText::FormatInt(PrefManager::Coin()), 56,
                                        {260, 90}, Palette::Cream());
    hud.coinTxt->SetFontStyle(engine::FontStyle::Bold);
    hud.coinTxt->SetOutline(Palette::Outline(), 4);
    UiFactory::Rect(hud.coinTxt)->Place({0.5f, 0.5f}, {30, 4}, {260, 90});
    return hud;
}

engine::Button* RoundButton(engine::Transform* parent, const std::string& name, const std::string& face, float x) {
    engine::Button* b = UiFactory::CreateButton(parent, name, face, "", {168, 176});
    UiFactory::Rect(b)->Place({0.5f, 0}, {x, 60}, {168, 176});
    return b;
}

// Opens the panels in turn and presses claim all, as a player would.
class GalleryDirector : public engine::Component {
public:
    Step step = Step::Missions;
    engine::Ref<MissionPanel> missions;
    engine::Ref<LeaderboardPanel> board;

    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        co_await engine::NextFrame();
        if (step == Step::Missions) {
            // The home first, with the badge on the mission button.
            co_await engine::Seconds(1.0f);
            if (missions) missions->Show(true);
            co_await engine::Seconds(1.6f);
            if (missions) missions->OnClickCompleteAllBtn();
            co_return;
        }
        while (!Utility::IS_LOGGED_IN_GAMES_SERVICE) co_await engine::NextFrame();
        if (board) board->Show(true);
        if (step == Step::Username) {
            co_await engine::Seconds(0.8f);
            if (board && board->editUsernamePanel) board->editUsernamePanel->Show(true);
        }
    }
};

void Build(Step step) {
    if (!AudioManager::Instance()) SharedPanels::BuildAudioManager();
    if (!SharedUIManager::Instance()) SharedPanels::Build();
    SeedProgress();
    SignIn();
    engine::Canvas* canvas = UiFactory::CreateCanvas("MissionGalleryCanvas");
    engine::Transform* root = canvas->transform();
    engine::Image* bg = UiFactory::CreateImage(root, "Backdrop", "play/workshop_bg", {0, 0}, engine::Color::White(), 0);
    bg->SetType(engine::ImageType::Simple);
    UiFactory::Rect(bg)->Stretch();
    bg->SetRaycastTarget(false);
    MissionGallery::BuildMissionButton(root, -120, 60);
    engine::Button* leader = RoundButton(root, "LeaderboardButton", "button_round_blue", 120);
    engine::Image* trophy = UiFactory::CreateIcon(leader->transform(), "icon_trophy", {104, 104});
    UiFactory::Rect(trophy)->SetAnchoredPosition({0, 6});

    MissionPanel* missions = MissionPanel::Build(root);
    LeaderboardPanel* board = LeaderboardPanel::Build(root, 25);
    // The counter sits above the panels, where the coins land.
    engine::Canvas* top = UiFactory::CreateCanvas("MissionGalleryTop", 50);
    Hud hud = BuildCoinBar(top->transform());
    engine::GameObject* flights = UiFactory::CreateObject("CoinFlights", top->transform());
    UiFactory::Rect(flights)->Stretch();
    hud.coins = flights->AddComponent<CoinManger>();
    missions->coinTxt = hud.coinTxt;
    missions->coinTarget = hud.coinIcon;
    missions->coinManger = hud.coins;

    auto* director = engine::GameObject::Create("GalleryDirector")->AddComponent<GalleryDirector>();
    director->step = step;
    director->missions = missions;
    director->board = board;
}

}  // namespace

engine::Transform* MissionGallery::BuildMissionButton(engine::Transform* parent, float x, float y) {
    engine::Button* b = UiFactory::CreateButton(parent, "MissionButton", "button_round_orange", "", {168, 176});
    UiFactory::Rect(b)->Place({0.5f, 0}, {x, y}, {168, 176});
    engine::GameObject* art = UiFactory::CreateObject("Scroll", b->transform(), {10, 10});
    UiFactory::Rect(art)->SetAnchoredPosition({0, 6});
    art->transform()->SetLocalScale(engine::Vector3(0.8f));
    auto* skeleton = art->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetUseCanvas(true);
    if (skeleton->LoadSkeleton("mission_button")) skeleton->SetAnimation("Idle", true);
    engine::Image* badge = UiFactory::CreateIcon(b->transform(), "badge_dot", {64, 64});
    UiFactory::Rect(badge)->Place({1, 1}, {-4, -4}, {64, 64});
    badge->gameObject()->SetActive(false);
    auto* button = b->gameObject()->AddComponent<ButtonMission>();
    button->skeletonGraphic = skeleton;
    button->newCompleteMissionImg = badge->gameObject();
    return b->transform();
}

void MissionGallery::Register() {
    engine::SceneManager::Register(kSceneName, 120, [] { Build(Step::Missions); });
    engine::SceneManager::Register(kLeaderboardScene, 121, [] { Build(Step::Leaderboard); });
    engine::SceneManager::Register(kUsernameScene, 122, [] { Build(Step::Username); });
}

}  // namespace spindle
