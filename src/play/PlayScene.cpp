#include "play/PlayScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/HiltCatalog.h"
#include "data/Utility.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "lathe/ChiselTable.h"
#include "lathe/PatternController.h"
#include "lathe/PatternShape.h"
#include "lathe/SpongeInfo.h"
#include "lathe/TurningController.h"
#include "lathe/TurningMeshBuilder.h"
#include "lathe/TurningMeshProjectionBuilder.h"
#include "lathe/TurningSponge.h"
#include "lathe/WorkpieceSettings.h"
#include "play/EvaluatingPanel.h"
#include "play/EvaluatingState.h"
#include "play/FillScreen.h"
#include "play/GameManager.h"
#include "play/ItemChisel.h"
#include "play/LatheCameraFit.h"
#include "play/LevelManager.h"
#include "play/LevelStartValueCache.h"
#include "play/NpcEvaluate.h"
#include "play/PaintShaders.h"
#include "play/WorkpieceRenderer.h"
#include "play/Painter.h"
#include "play/PaintingController.h"
#include "play/PaintingToolPanel.h"
#include "play/PlayLatheServices.h"
#include "play/SpongeButtonGroup.h"
#include "play/UIManager.h"
#include "services/AdBannerLayer.h"
#include "services/LoadingRewardAd.h"
#include "ui/AnimationControllerProxy.h"
#include "ui/AudioManager.h"

namespace spindle {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::UiFactory;
using engine::Vector2;
using engine::Vector3;

namespace {

const Color kOutline = Color::Bytes(59, 36, 21);

// A play-scene picture at the scene's pixel density, anchored at `pivot` (0..1).
std::shared_ptr<engine::Sprite> PlaySprite(const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
    auto tex = engine::AssetDatabase::LoadTexture(name);
    if (!tex) return nullptr;
    return engine::Sprite::Create(tex, {}, pivot, PlayScene::kPixelsPerUnit);
}

GameObject* Picture(const std::string& name, Transform* parent, const std::string& art, Vector3 pos, int sortingOrder,
                    Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto* sr = go->AddComponent<engine::SpriteRenderer>(PlaySprite(art, pivot));
    sr->sortingOrder = sortingOrder;
    sr->staticScenery = true;  // fixed furniture behind the work: drawn once into the scenery layer
    return go;
}

// Pivot in Sprite terms (bottom-left origin) of an image point given top-left.
Vector2 PivotOf(Vector2 px, Vector2 size) { return {px.x / size.x, 1.0f - px.y / size.y}; }

std::shared_ptr<engine::Material> SilhouetteMaterial(Color tint) {
    auto m = std::make_shared<engine::Material>("Unlit/Transparent");
    m->SetColor("_Color", tint);
    // Drawn over the spinning blank, whatever its depth.
    engine::RenderState s = engine::RenderState::Transparent();
    s.depthTest = engine::CompareFunc::Always;
    m->SetRenderState(s);
    m->SetRenderQueue(3000);
    return m;
}

// Settles three shared values before the world is built: the current pattern, the normal-pattern
// flag and the reward. A negative `patternId` means no particular pattern is asked for: a current
// one is kept, otherwise a random normal one is drawn.
void ChoosePattern(int patternId) {
    PatternController* pc = PatternController::Instance();
    if (!pc) {
        GameObject* go = GameObject::Create("PatternController");
        pc = go->AddComponent<PatternController>();
    }
    // Leaving here keeps the flag and the reward as they are too. An id of 0 or more goes on and
    // replaces the current pattern.
    if (pc->CurPatternShape() && patternId < 0) return;  // an order was accepted before the scene
    PatternShape* chosen = nullptr;
    bool normal = true;
    // Normal patterns are searched first, then the others. An id found only in the second search
    // leaves `normal` false; an id found in neither leaves `chosen` null and falls through to the
    // random pick below.
    if (patternId >= 0) {
        chosen = pc->GetPatternById(true, patternId);
        if (!chosen) {
            chosen = pc->GetPatternById(false, patternId);
            normal = chosen == nullptr;
        }
    }
    if (!chosen) {
        auto picks = pc->GetRandomNormalPatterns(1);
        // An empty draw leaves `chosen` null, and the controller is then given null as its current
        // pattern.
        chosen = picks.empty() ? nullptr : picks.front();
        normal = true;
    }
    pc->SetCurPatternShape(chosen);
    Utility::IS_USING_NORMAL_PATTERN = normal;
    // Only fills in a missing reward. With 0 coins set, a normal pattern gives 100 and another
    // kind 400; a reward of 250 already set stays 250.
    if (Utility::CurRewardCoin <= 0) Utility::CurRewardCoin = normal ? 100 : 400;
}

// Hand-over record between the build steps. The raw pointers own nothing and serve only while
// Build runs; whatever is needed later is copied into component fields. `World w{}` starts them
// all as null.
struct World {
    GameObject* root;
    GameObject* workpiece;
    GameObject* targetProj;
    GameObject* patternProj1;
    GameObject* patternProj2;
    GameObject* painter;
    GameObject* background;
    Transform* targetSpawn;
    Transform* chiselSpawn;
    Transform* spongeSpawn;
    Transform* markerSpawn;
    std::vector<engine::Ref<GameObject>> customers;
};

void BuildCamera() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, PlayScene::kCameraY, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = PlayScene::kOrthographicSize;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 40;
    cam->backgroundColor = Color::Bytes(92, 64, 44);
    auto* fit = camGo->AddComponent<LatheCameraFit>();
    fit->latheHalfWidth = PlayScene::LatheHalfWidth();
    fit->baseOrthographicSize = PlayScene::kOrthographicSize;
    fit->baseY = PlayScene::kCameraY;
    fit->anchorY = PlayScene::kBenchY;
    GameObject* lightGo = GameObject::Create("Key Light");
    // A high key from the window side, and a warm workshop ambient so the
    // underside of the spinning wood stays readable.
    lightGo->transform()->SetRotation(engine::Euler(28, 24, 0));
    auto* light = lightGo->AddComponent<engine::Light>();
    light->ambient = Color(0.56f, 0.5f, 0.46f, 1);
}

// Shows the lathe while the piece is worked and the shop counter while it is judged.
class StageScenery : public engine::Component {
public:
    engine::Ref<GameObject> lathe, counter;
    // Polls the state instead of being told of changes, and calls SetActive only when an object's
    // own flag disagrees with the wanted one. Without a GameManager `judging` is false, so the
    // lathe shows. The component sits on the world root because it has to keep running while
    // either of its two objects is switched off.
    void LateUpdate() override {
        auto* gm = GameManager::Instance();
        const bool judging = gm && gm->CurrentAs<EvaluatingState>() != nullptr;
        if (lathe && lathe->ActiveSelf() == judging) lathe->SetActive(!judging);
        if (counter && counter->ActiveSelf() != judging) counter->SetActive(judging);
    }
};

GameObject* BuildLathe(Transform* parent) {
    GameObject* lathe = GameObject::Create("Lathe", parent);
    Transform* root = lathe->transform();
    const WorkpieceSettings& ws = WorkpieceSettings::Default();
    const float half = ws.width * 0.5f;
    const float k = PlayScene::kStockScale;
    // The headstock's spur and the tailstock's centre touch the blank's ends on the axis.
    Picture("Headstock", root, "play/lathe_headstock", {-half, 0, 1.5f}, -20, PivotOf({318, 200}, {320, 480}))
        ->transform()
        ->SetLocalScale(Vector3(k));
    Picture("Tailstock", root, "play/lathe_tailstock", {half, 0, 1.5f}, -20, PivotOf({0, 120}, {260, 380}))
        ->transform()
        ->SetLocalScale(Vector3(k));
    // The bed carries both stocks' feet, from the headstock's end to the
    // tailstock's, and stands on the workbench (its art: top 10 and feet 200
    // of 200 pixels down, 1080 across).
    const float feetY = -(470.0f - 200.0f) / PlayScene::kPixelsPerUnit * k;
    const Vector3 bedScale{(PlayScene::LatheHalfWidth() - 0.05f) / (540.0f / PlayScene::kPixelsPerUnit),
                           (feetY - PlayScene::kBenchY) / (190.0f / PlayScene::kPixelsPerUnit), 1};
    Picture("Bed", root, "play/lathe_bed", {0, feetY, 1.6f}, -21, PivotOf({540, 10}, {1080, 200}))
        ->transform()
        ->SetLocalScale(bedScale);
    Picture("ToolRest", root, "play/lathe_tool_rest", {0, -ws.height - 0.18f, 1.4f}, -19,
            PivotOf({450, 6}, {900, 160}));
    return lathe;
}

World BuildWorld() {
    World w{};
    w.root = GameObject::Create("PlayWorld");
    w.root->SetActive(false);
    Transform* root = w.root->transform();

    w.background = GameObject::Create("Background", root);
    w.background->transform()->SetLocalPosition({0, PlayScene::kCameraY, 20});
    auto* backdrop = w.background->AddComponent<engine::SpriteRenderer>(PlaySprite("play/workshop_bg"));
    backdrop->sortingOrder = -100;
    backdrop->staticScenery = true;
    auto* fill = w.background->AddComponent<FillScreen>();
    if (auto* fit = engine::Camera::Main() ? engine::Camera::Main()->GetComponent<LatheCameraFit>() : nullptr)
        fit->background = fill;

    GameObject* lathe = BuildLathe(root);
    // The counter's front stands between the customer and the judged piece.
    const float counterTop = PlayScene::kCounterY;
    GameObject* counter = Picture("CounterFront", root, "play/counter_front", {0, counterTop, 4}, -40, {0.5f, 1.0f});
    counter->SetActive(false);
    auto* scenery = w.root->AddComponent<StageScenery>();
    scenery->lathe = lathe;
    scenery->counter = counter;

    const WorkpieceSettings& ws = WorkpieceSettings::Default();
    w.targetSpawn = GameObject::Create("TargetSpawn", root)->transform();
    w.chiselSpawn = GameObject::Create("ChiselSpawn", root)->transform();
    w.chiselSpawn->SetLocalPosition({0.75f, -ws.height - 1.55f, 0});
    w.spongeSpawn = GameObject::Create("SpongeSpawn", root)->transform();
    // The sponge's outline is centred on its position: its top (the grit face)
    // waits 0.45 below the blank, clear of the wood, so nothing is sanded
    // before the player moves it.
    w.spongeSpawn->SetLocalPosition({0, -ws.height - 0.45f - 0.5f * SpongeInfo::HEIGHT_IN_WORLD_SPACE, 0});
    w.markerSpawn = GameObject::Create("MarkerSpawn", root)->transform();
    w.markerSpawn->SetLocalPosition({1.1f, -ws.height - 2.3f, -1.2f});

    // The workpiece stands at the world origin: the profile, mesh and patterns rely on it.
    w.workpiece = GameObject::Create("Workpiece");
    w.workpiece->SetActive(false);
    w.workpiece->AddComponent<engine::MeshFilter>();
    w.workpiece->AddComponent<WorkpieceRenderer>(PaintShaders::CreateWorkpieceMaterial(ws.height));
    auto* tc = w.workpiece->AddComponent<TurningController>();
    tc->width = ws.width;
    tc->height = ws.height;
    tc->circumferenceSegmentCount = ws.circumferenceSegmentCount;
    w.workpiece->AddComponent<TurningMeshBuilder>();
    w.workpiece->AddComponent<PaintingController>();
    auto* animator = w.workpiece->AddComponent<engine::Animator>();
    const auto stages = engine::AnimatorController::Load(engine::AssetDatabase::PathOf("data/workpiece_animator.json"));
    animator->SetController(stages);
    if (auto* fit = engine::Camera::Main() ? engine::Camera::Main()->GetComponent<LatheCameraFit>() : nullptr;
        fit && stages) {
        fit->counterHalfWidth = PlayScene::CounterHalfWidth(*stages);
        fit->counterY = PlayScene::kCounterY;
    }
    animator->SetEnabled(false);
    w.workpiece->AddComponent<AnimationControllerProxy>();

    w.targetProj = GameObject::Create("WorkpieceProjection", root);
    w.targetProj->AddComponent<engine::MeshFilter>();
    w.targetProj->AddComponent<engine::MeshRenderer>(SilhouetteMaterial(Color(1, 1, 1, 0.2f)));
    w.targetProj->AddComponent<TurningMeshProjectionBuilder>()->controller = tc;

    w.patternProj1 = GameObject::Create("PatternProjection1", root);
    w.patternProj1->AddComponent<engine::MeshFilter>();
    w.patternProj1->AddComponent<engine::MeshRenderer>(SilhouetteMaterial(Color::Bytes(255, 250, 235, 70)));
    w.patternProj2 = GameObject::Create("PatternProjection2", root);
    w.patternProj2->AddComponent<engine::MeshFilter>();
    w.patternProj2->AddComponent<engine::MeshRenderer>(SilhouetteMaterial(Color::Bytes(255, 240, 205, 150)));

    w.painter = GameObject::Create("Painter", root);
    w.painter->AddComponent<Painter>()->uvSpaceMaterial = PaintShaders::CreateUVSpaceMaterial();

    // Customers stand behind the counter of the evaluation picture.
    GameObject* npcs = GameObject::Create("Customers", root);
    // Voices by reaction: grumbles for a poor piece, cheers for a good one.
    auto clip = [](const char* n) { return AudioManager::LoadClip(n); };
    for (const char* who : {"farmer_bo", "auntie_rose", "grandpa_oak", "kid_max", "lily"}) {
        GameObject* npc = GameObject::Create(who, npcs->transform());
        npc->transform()->SetLocalPosition({0.3f, counterTop - 0.2f, 5});
        npc->transform()->SetLocalScale(Vector3(0.5f));
        auto* skeleton = npc->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSortingOrder(-60);
        skeleton->LoadSkeleton(std::string("customer_") + who);
        skeleton->SetAnimation("idle", true);
        auto* voice = npc->AddComponent<NpcEvaluate>();
        voice->badAudioClip1 = clip("voice_sad");
        voice->badAudioClip2 = clip("voice_angry");
        voice->goodAudioClip1 = clip("voice_talk");
        voice->goodAudioClip2 = clip("voice_happy");
        voice->veryGoodAudioClip1 = clip("voice_very_happy");
        voice->veryGoodAudioClip2 = clip("voice_funny");
        npc->SetActive(false);
        w.customers.emplace_back(npc);
    }
    return w;
}

// ---- HUD ----

Image* Icon(Transform* parent, const std::string& sprite, Vector2 size) {
    return UiFactory::CreateIcon(parent, sprite, size);
}

Text* Label(Transform* parent, const std::string& s, int size, Vector2 box, Color c = Color::White()) {
    Text* t = UiFactory::CreateText(parent, "Label", s, size, box, c);
    t->SetFontStyle(engine::FontStyle::Bold);
    t->SetOutline(kOutline, 4);
    return t;
}

// All parts scale from `size`. For 120 the button is 120 by 126, the icon 74.4 square, and the
// icon is raised 4.8 above the centre of the face.
engine::Button* RoundButton(Transform* parent, const std::string& name, const std::string& face,
                            const std::string& icon, Vector2 anchor, Vector2 pos, float size) {
    engine::Button* b = UiFactory::CreateButton(parent, name, face, "", {size, size * 1.05f});
    UiFactory::Rect(b)->Place(anchor, pos, {size, size * 1.05f});
    Image* ic = Icon(b->transform(), icon, {size * 0.62f, size * 0.62f});
    UiFactory::Rect(ic)->SetAnchoredPosition({0, size * 0.04f});
    return b;
}

void BuildTopBar(Transform* root, UIManager* ui) {
    ui->settingBtn = RoundButton(root, "Settings", "button_round_orange", "icon_settings", {0, 1}, {36, -36}, 120);
    ui->resetStateButton = RoundButton(root, "Replay", "button_round_blue", "icon_replay", {0, 1}, {36, -190}, 120);

    GameObject* coins = UiFactory::CreateObject("CoinContainer", root, {300, 96});
    UiFactory::Rect(coins)->Place({1, 1}, {-36, -46}, {300, 96});
    Image* bar = UiFactory::CreateImage(coins->transform(), "CoinBar", "coin_bar", {300, 96});
    UiFactory::Rect(bar)->Stretch();
    Image* coin = Icon(coins->transform(), "icon_coin", {112, 112});
    UiFactory::Rect(coin)->Place({0, 0.5f}, {-30, 2}, {112, 112});
    Text* money = Label(coins->transform(), "0", 48, {200, 86});
    money->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    money->SetBestFit(true, 24, 48);
    UiFactory::Rect(money)->Place({1, 0.5f}, {-24, 2}, {200, 86});
    money->SetAlignment(TextAnchor::MiddleRight);
    ui->moneyText = money;
    ui->coinContainerObj = coins;

    engine::Button* next = UiFactory::CreateButton(root, "Next", "button_green", "NEXT", {250, 124}, 50);
    UiFactory::Rect(next)->Place({1, 1}, {-36, -176}, {250, 124});
    ui->nextStateButton = next;

    GameObject* group = UiFactory::CreateObject("Controls", root, {10, 10});
    UiFactory::Rect(group)->Stretch();
    ui->controllerBtnGroupObj = group;
    ui->resetStateButton->transform()->SetParent(group->transform(), false);
    next->transform()->SetParent(group->transform(), false);

    GameObject* progress = UiFactory::CreateObject("LevelProgress", root, {470, 150});
    UiFactory::Rect(progress)->Place({0.5f, 1}, {0, -40}, {470, 150});
    Text* title = Label(progress->transform(), "", 40, {440, 56});
    UiFactory::Rect(title)->Place({0.5f, 1}, {0, 0}, {440, 56});
    ui->levelTitle = title;
    Image* frame = UiFactory::CreateImage(progress->transform(), "Frame", "progress_frame", {330, 46});
    UiFactory::Rect(frame)->Place({0.5f, 0}, {0, 30}, {330, 46});
    Image* fill = UiFactory::CreateImage(frame->transform(), "Fill", "progress_fill_orange", {318, 34});
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    ui->progressImg = fill;
    ui->startRankImg = Icon(progress->transform(), "ui/medals/medal_00_newbies", {96, 96});
    UiFactory::Rect(ui->startRankImg.Get())->Place({0, 0}, {0, 6}, {96, 96});
    ui->endRankImg = Icon(progress->transform(), "ui/medals/medal_01_apprentice", {96, 96});
    UiFactory::Rect(ui->endRankImg.Get())->Place({1, 0}, {0, 6}, {96, 96});
    ui->levelProgressObj = progress;
    static const char* kMedals[] = {"medal_00_newbies",      "medal_01_apprentice",  "medal_02_intermediate",
                                    "medal_03_master",       "medal_04_grandmaster", "medal_05_handicraft",
                                    "medal_06_woodmagician", "medal_07_virtuoso",    "medal_08_goldenhand",
                                    "medal_09_legendary"};
    for (const char* m : kMedals) ui->rankImgs.push_back(engine::LoadUiSprite(std::string("ui/medals/") + m));
}

GameObject* BuildChiselRow(Transform* root) {
    GameObject* row = UiFactory::CreateObject("TurningTools", root, {1040, 130});
    UiFactory::Rect(row)->Place({0.5f, 0}, {0, 40}, {1040, 130});
    Image* shelf = UiFactory::CreateImage(row->transform(), "Shelf", "panel_wood", {1040, 130});
    UiFactory::Rect(shelf)->Stretch();
    const ChiselTable& table = ChiselTable::Default();
    GameObject* buttons = UiFactory::CreateObject("Chisels", row->transform(), {1000, 110});
    UiFactory::Rect(buttons)->Stretch(20, 10, 20, 10);
    const int n = table.Count();
    for (int i = 0; i < n; ++i) {
        engine::Button* b =
            UiFactory::CreateButton(buttons->transform(), "Chisel" + std::to_string(i), "panel_card", "", {94, 104});
        UiFactory::Rect(b)->Place({0, 0.5f}, {4.0f + i * 100.0f, 0}, {94, 104});
        Image* pic = Icon(b->transform(), "", {84, 84});  // child 0: the chisel picture
        UiFactory::Rect(pic)->SetAnchoredPosition({0, 2});
        Image* tick = Icon(b->transform(), "icon_tick", {44, 44});  // child 1: chosen
        UiFactory::Rect(tick)->Place({1, 1}, {6, 6}, {44, 44});
        Image* ad = Icon(b->transform(), "icon_ad", {50, 50});  // child 2: unlock by advert
        UiFactory::Rect(ad)->Place({0, 1}, {-6, 6}, {50, 50});
        // Turns over the badge, and keeps the button from a tap, while no advert is ready.
        Image* spin = UiFactory::CreateImage(ad->transform(), "Loading", "spinner", {64, 64});
        spin->SetRaycastTarget(false);
        auto* item = b->gameObject()->AddComponent<ItemChisel>();
        item->chiselTable = &table;
        item->loadingRewardAd = spin->gameObject()->AddComponent<LoadingRewardAd>();
    }
    return row;
}

GameObject* BuildSpongeGroup(Transform* root) {
    GameObject* group = UiFactory::CreateObject("SpongeTools", root, {900, 150});
    UiFactory::Rect(group)->Place({0.5f, 0}, {0, 40}, {900, 150});
    Image* panel = UiFactory::CreateImage(group->transform(), "Panel", "panel_wood", {900, 150});
    UiFactory::Rect(panel)->Stretch();
    Text* label = Label(group->transform(), "Sponge size", 38, {300, 60});
    UiFactory::Rect(label)->Place({0.5f, 1}, {0, -8}, {300, 60});
    engine::Slider* slider = UiFactory::CreateSlider(group->transform(), "SizeSlider", {760, 60});
    UiFactory::Rect(slider)->Place({0.5f, 0}, {0, 22}, {760, 60});
    group->AddComponent<SpongeButtonGroup>()->spongeSizeSlider = slider;
    return group;
}

// The results panel has its own Next and Replay buttons, separate from the pair in the top bar, so
// UIManager holds references to both pairs.
EvaluatingPanel* BuildResults(Transform* root, UIManager* ui) {
    EvaluatingPanel* panel = EvaluatingPanel::Build(root);
    ui->nextStateBtnInEvaluatingPanel = panel->nextBtn;
    ui->resetStateBtnInEvaluatingPanel = panel->resetBtn;
    return panel;
}

std::vector<UIManager::HiltData> HiltTable() {
    // Entry 0 is the plain hilt used with no skin chosen; better woods cut faster.
    std::vector<UIManager::HiltData> out;
    for (const HiltEntry& h : HiltCatalog::Default().entries)
        out.push_back({h.speed, ChiselTable::HiltSprite(h.image)});
    return out;
}

UIManager* BuildHud(World& w) {
    engine::Canvas* canvas = UiFactory::CreateCanvas("HUD", 10);
    GameObject* hud = canvas->gameObject();
    hud->SetActive(false);
    Transform* root = hud->transform();
    auto* ui = hud->AddComponent<UIManager>();
    BuildTopBar(root, ui);
    // The stage's tools sit above a banner advert at the bottom of the screen.
    GameObject* tools = UiFactory::CreateObject("BottomTools", root, {10, 10});
    UiFactory::Rect(tools)->Stretch();
    tools->AddComponent<KeepAboveBottomBanners>();
    ui->turningToolsGroup = BuildChiselRow(tools->transform());
    ui->spongeToolGroup = BuildSpongeGroup(tools->transform());
    // The colour picker it builds stays full screen, under the root.
    ui->paintingToolPanel = PaintingToolPanel::Build(root)->gameObject();
    ui->paintingToolPanel->transform()->SetParent(tools->transform(), false);
    ui->evaluatingPanel = BuildResults(root, ui);

    engine::Button* repair = RoundButton(root, "Repair", "button_round_green", "icon_repair", {1, 0}, {-40, 600}, 150);
    Image* ad = Icon(repair->transform(), "icon_ad", {64, 64});
    UiFactory::Rect(ad)->Place({1, 1}, {8, 8}, {64, 64});
    ui->repairPatternAdsBtn = repair;

    ui->npcEvaluateContainerObj =
        w.customers.empty() ? nullptr : w.customers.front()->transform()->Parent()->gameObject();
    ui->npcEvaluateSkeletonList = w.customers;
    ui->hiltDataList = HiltTable();
    for (auto* g : {ui->turningToolsGroup.Get(), ui->spongeToolGroup.Get(), ui->paintingToolPanel.Get()})
        g->SetActive(false);
    return ui;
}

}  // namespace

float PlayScene::LatheHalfWidth() {
    return WorkpieceSettings::Default().width * 0.5f + 311.0f / kPixelsPerUnit * kStockScale + kLatheMargin;
}

float PlayScene::CounterHalfWidth(const engine::AnimatorController& workpieceAnimator) {
    float x = 0, scale = 1;
    for (const auto& state : workpieceAnimator.States()) {
        if (state.name != "PaintingToEvaluating" || !state.clip) continue;
        const float end = state.clip->Length();
        for (const auto& b : state.clip->Bindings()) {
            if (!b.path.empty()) continue;
            if (b.channel == engine::AnimChannel::PositionX) x = b.curve.Evaluate(end);
            if (b.channel == engine::AnimChannel::ScaleX) scale = b.curve.Evaluate(end);
        }
    }
    return std::abs(x) + std::abs(scale) * WorkpieceSettings::Default().width * 0.5f + kCounterMargin;
}

void PlayScene::Build(int patternId) {
    engine::EventSystem::EnsureExists();
    PlayLatheServices::Install();
    ChoosePattern(patternId);
    BuildCamera();
    World w = BuildWorld();
    UIManager* ui = BuildHud(w);

    GameObject* systemGo = GameObject::Create("PlaySystem");
    systemGo->SetActive(false);
    auto* cache = systemGo->AddComponent<LevelStartValueCache>();
    cache->targetSpawnTransform = w.targetSpawn;
    cache->chiselSpawnTransform = w.chiselSpawn;
    cache->spongeSpawnTransfrom = w.spongeSpawn;
    cache->paintbrushSpawnTransform = w.markerSpawn;
    cache->painterTexture = engine::AssetDatabase::LoadTexture("play/brush_soft", engine::ArtTexels::File);
    systemGo->AddComponent<LevelManager>();
    auto* gm = systemGo->AddComponent<GameManager>();
    gm->startValueCache = cache;
    gm->chiselTable = &ChiselTable::Default();
    gm->patternProjGo_1 = w.patternProj1;
    gm->patternProjGo_2 = w.patternProj2;
    gm->targetProjGo = w.targetProj;
    gm->targetGo = w.workpiece;
    ui->evaluatingPanel->targetObj = w.workpiece;
    gm->painterGo = w.painter;
    gm->spongeTemplate = TurningSponge::Template();
    gm->backgroundObj = w.background;
    gm->turningBgSprite = PlaySprite("play/workshop_bg");
    gm->evaluateBgSprite = PlaySprite("play/evaluation_bg");

    // Everything wakes together, every field already set.
    w.root->SetActive(true);
    w.workpiece->SetActive(true);
    ui->gameObject()->SetActive(true);
    systemGo->SetActive(true);
    // The scene change that brought us here went behind the shared curtain.
    if (const auto& hide = Utility::Hooks().HideLoadingPanel) hide();
}

}  // namespace spindle
