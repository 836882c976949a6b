#include "home/HomeScene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CoinManger.h"
#include "data/Utility.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFactory.h"
#include "home/HomeSceneUi.h"
#include "home/HomeUiController.h"
#include "lathe/PatternController.h"
#include "play/FillScreen.h"
#include "shop/WorkshopDecor.h"

namespace spindle {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Where the art puts things (reference pixels, y down).
constexpr Vector2 kCustomerSpot{540, 1330};  // the hips, hidden behind the table
constexpr Vector2 kJarSpot{860, 1290};
constexpr Vector2 kJarSlot{860, 1011};
constexpr float kCustomerScale = 100.0f / HomeScene::kPixelsPerUnit;
constexpr float kJarScale = 240.0f / HomeScene::kPixelsPerUnit;
const char* const kCustomers[] = {"grandpa_oak", "lily", "farmer_bo", "auntie_rose", "kid_max"};

std::vector<std::pair<std::string, HomeScene::Extension>>& Extensions() {
    static std::vector<std::pair<std::string, HomeScene::Extension>> list;
    return list;
}

std::shared_ptr<engine::Sprite> WorldSprite(const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
    auto tex = engine::AssetDatabase::LoadTexture(name);
    return tex ? engine::Sprite::Create(tex, {}, pivot, HomeScene::kPixelsPerUnit) : nullptr;
}

void BuildCamera() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = HomeScene::kOrthographicSize;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 40;
    cam->backgroundColor = engine::Color::Bytes(92, 64, 44);
}

void BuildCustomers(Transform* world, HomeUiController* home) {
    GameObject* container = GameObject::Create("Customers", world);
    for (const char* who : kCustomers) {
        GameObject* npc = GameObject::Create(who, container->transform());
        npc->transform()->SetLocalPosition(HomeScene::World(kCustomerSpot, 4));
        npc->transform()->SetLocalScale({kCustomerScale, kCustomerScale, 1});
        auto* skeleton = npc->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSortingOrder(HomeScene::kCustomerOrder);
        skeleton->LoadSkeleton(std::string("customer_") + who);
        skeleton->SetAnimation("idle", true);
        npc->SetActive(false);
        home->npcOfferList.emplace_back(skeleton);
    }
    container->SetActive(false);
    home->npcContainerObj = container;
}

GameObject* WorldCoin(Transform* parent) {
    GameObject* coin = GameObject::Create("TipCoin", parent);
    const float s = 0.55f;
    coin->transform()->SetLocalScale({s, s, 1});
    auto* sr = coin->AddComponent<engine::SpriteRenderer>(WorldSprite("ui/icon_coin"));
    sr->sortingOrder = HomeScene::kJarOrder + 5;
    return coin;
}

void BuildJar(Transform* world, HomeUiController* home) {
    GameObject* jar = GameObject::Create("TipsJar", world);
    jar->transform()->SetPosition(HomeScene::World(kJarSpot, 3));
    GameObject* art = GameObject::Create("Jar", jar->transform());
    art->transform()->SetLocalScale({kJarScale, kJarScale, 1});
    auto* skeleton = art->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSortingOrder(HomeScene::kJarOrder);
    skeleton->LoadSkeleton("tips_jar");
    // The touch area: the jar's glass, tagged for the tap test.
    GameObject* touch = GameObject::Create("TipTouch", jar->transform());
    touch->SetTag(HomeUiController::TAG_TIP);
    auto* box = touch->AddComponent<engine::BoxCollider2D>();
    box->SetSize({300 / HomeScene::kPixelsPerUnit, 380 / HomeScene::kPixelsPerUnit});
    box->SetOffset({0, 190 / HomeScene::kPixelsPerUnit});
    GameObject* slot = GameObject::Create("CoinSlot", world);
    slot->transform()->SetPosition(HomeScene::World(kJarSlot, 2));

    GameObject* flights = GameObject::Create("TipCoinFlights", world);
    auto* coins = flights->AddComponent<CoinManger>();
    coins->maxCoin = 8;
    coins->minDuration = 0.45f;
    coins->maxDuration = 0.8f;
    coins->easeType = engine::Ease::InOutQuad;
    coins->animateCoinTemplate = WorldCoin;
    home->tipContainerObj = jar;
    home->tipSkeletonAnim = skeleton;
    home->tipCoinTarget = slot->transform();
    home->tipCoinManager = coins;
}

WorkshopDecor* BuildDecor(Transform* world) {
    WorkshopDecor::Layout layout;
    layout.centre = {0, 0};
    layout.pixelsPerUnit = HomeScene::kPixelsPerUnit;
    layout.z = 5;
    layout.sortingOrder = HomeScene::kDecorOrder;
    return WorkshopDecor::Build(world, layout);
}

}  // namespace

Vector3 HomeScene::World(Vector2 px, float z) {
    return {(px.x - 540.0f) / kPixelsPerUnit, (960.0f - px.y) / kPixelsPerUnit, z};
}

void HomeScene::AddExtension(const std::string& name, Extension extension) {
    for (auto& [n, e] : Extensions())
        if (n == name) {
            e = std::move(extension);
            return;
        }
    Extensions().emplace_back(name, std::move(extension));
}

void HomeScene::ClearExtensions() { Extensions().clear(); }

void HomeScene::Build() {
    engine::EventSystem::EnsureExists();
    if (!PatternController::Instance()) GameObject::Create("PatternController")->AddComponent<PatternController>();
    BuildCamera();
    GameObject* world = GameObject::Create("HomeWorld");
    world->SetActive(false);
    GameObject* bg = GameObject::Create("Background", world->transform());
    bg->transform()->SetLocalPosition({0, 0, 20});
    auto* backdrop = bg->AddComponent<engine::SpriteRenderer>(WorldSprite("home/home_bg"));
    backdrop->sortingOrder = kBackgroundOrder;
    backdrop->staticScenery = true;  // the wall behind everything: drawn once into the scenery layer
    bg->AddComponent<FillScreen>();

    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("HomeCanvas", 10);
    canvas->gameObject()->SetActive(false);
    auto* home = canvas->gameObject()->AddComponent<HomeUiController>();
    home->workshopDecor = BuildDecor(world->transform());
    BuildCustomers(world->transform(), home);
    BuildJar(world->transform(), home);
    Parts parts{home, world->transform(), canvas->transform(), nullptr};
    parts.hud = HomeSceneUi::Build(canvas->transform(), *home);
    for (auto& [name, extension] : Extensions()) extension(parts);
    HomeSceneUi::BuildOfferPanel(canvas->transform(), *home);

    // Everything wakes together, every field already set.
    world->SetActive(true);
    canvas->gameObject()->SetActive(true);
    if (const auto& hide = Utility::Hooks().HideLoadingPanel) hide();
}

}  // namespace spindle
