#include "home/CollectionPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/CoinManger.h"
#include "data/ModelExporter.h"
#include "data/ModelImporter.h"
#include "data/PrefManager.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "home/CollectionStore.h"
#include "home/ItemCollectionSell.h"
#include "play/PaintShaders.h"
#include "play/ResultsWidgets.h"
#include "play/TouchUtility.h"
#include "services/AnalyticsManager.h"
#include "services/LoadingRewardAd.h"
#include "ui/AudioManager.h"
#include "ui/EffectRotation.h"

namespace spindle {

using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using engine::Vector3;
namespace W = ResultsWidgets;

namespace {

constexpr float PPU = 192.0f;              // world units of the 1080 x 1920 reference picture
constexpr float SHELF_SCALE = 1.3f;        // a shelf's own units to world units
constexpr float PLANK_Y = -1.1f;           // the plank's centre, in shelf units
constexpr float PLACE_STEP = 0.78f;        // between places, in shelf units
constexpr float PIECE_Z = -0.5f;           // in front of the plank
constexpr float PRESENT_CENTRE_Y = -0.3f;  // world height of a new piece's middle while presented

// A kept piece's paint, premultiplied for drawing and held at the texels this
// screen draws of it (the file's on a 1080 x 1920 screen, where a presented
// piece is drawn largest). Its pixels leave the CPU once on the device; a new
// context reads the file again.
std::optional<engine::ImageData> ShelfPaintImage(const std::string& rel) {
    auto image = ModelImporter::GetTextureImage(rel);
    if (!image) return std::nullopt;
    PaintShaders::PremultiplyPaint(*image);
    const int w = engine::AssetDatabase::ScreenTexels(image->width);
    const int h = engine::AssetDatabase::ScreenTexels(image->height);
    if (w < image->width || h < image->height) return engine::ImageCodec::Reduce(*image, w, h);
    return image;
}

std::shared_ptr<engine::Texture2D> ShelfPaint(int place) {
    const std::string rel = ModelExporter::TextureRelativePath(place);
    auto image = ShelfPaintImage(rel);
    if (!image) return nullptr;
    auto tex = std::make_shared<engine::Texture2D>(std::move(*image), false);
    tex->ReleaseCpuCopyAfterUpload([rel] { return ShelfPaintImage(rel); });
    return tex;
}

float PlankTop() { return PLANK_Y + (75.0f - 22.0f) / PPU; }
float PlaceX(int k) { return (static_cast<float>(k) - 2.0f) * PLACE_STEP; }

GameObject* Picture(const std::string& name, engine::Transform* parent, const std::string& art, Vector3 pos,
                    int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto tex = engine::AssetDatabase::LoadTexture(art);
    auto* sr =
        go->AddComponent<engine::SpriteRenderer>(tex ? engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, PPU) : nullptr);
    sr->sortingOrder = order;
    return go;
}

void SetActive(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A place's piece object, empty until its files are read.
GameObject* BuildPiece(engine::Transform* shelf, int place) {
    GameObject* pivot = GameObject::Create("PivotItem_" + std::to_string(place + 1), shelf);
    pivot->transform()->SetLocalPosition({PlaceX(place % 5), PlankTop(), PIECE_Z});
    pivot->transform()->SetLocalEulerAngles({0, 0, 90});  // the lathe axis upright
    GameObject* piece = GameObject::Create("Item_" + std::to_string(place), pivot->transform());
    piece->AddComponent<engine::MeshFilter>();
    piece->AddComponent<engine::MeshRenderer>(PaintShaders::CreateWorkpieceMaterial());
    piece->AddComponent<ItemCollection>();
    piece->SetActive(false);
    return piece;
}

// One place's buttons on the sell layer, under where its piece stands.
ItemCollectionSell* BuildSellPlace(engine::Transform* layer, int place, CoinManger* coins, engine::Text* balance) {
    const float x = PlaceX(place % 5) * SHELF_SCALE * PPU;
    const float y = PlankTop() * SHELF_SCALE * PPU;
    GameObject* go = UiFactory::CreateObject("Place" + std::to_string(place), layer, {180, 260});
    UiFactory::Rect(go)->Place({0.5f, 0.5f}, {x, y + 130}, {180, 260});
    auto* sell = go->AddComponent<ItemCollectionSell>();
    sell->itemIndex = place;
    sell->coinManager = coins;
    sell->coinTxt = balance;
    // The show button: an invisible face over the piece.
    engine::Button* show = UiFactory::CreateButton(go->transform(), "Show", "", "", {180, 260});
    if (auto* img = show->gameObject()->GetComponent<engine::Image>()) img->SetColor(engine::Color(1, 1, 1, 0));
    UiFactory::Rect(show)->Stretch();
    sell->showBtn = show;
    engine::Button* sellBtn =
        UiFactory::CreateButton(go->transform(), "Sell", "button_orange", "Sell +0", {200, 86}, 32);
    UiFactory::Rect(sellBtn)->Place({0.5f, 0}, {0, -190}, {200, 86});
    sell->sellBtn = sellBtn;
    sell->priceTxt = UiFactory::ButtonLabel(sellBtn);
    engine::Button* exportBtn =
        W::IconButton(go->transform(), "Export", "button_blue", "icon_export", "Export", {200, 86}, 30);
    UiFactory::Rect(exportBtn)->Place({0.5f, 0}, {0, -280}, {200, 86});
    sell->exportBtn = exportBtn;
    exportBtn->gameObject()->SetActive(false);
    engine::Image* spin = UiFactory::CreateImage(go->transform(), "Loading", "spinner", {80, 80});
    spin->gameObject()->AddComponent<EffectRotation>();
    UiFactory::Rect(spin)->Place({0.5f, 0.5f}, {0, 0}, {80, 80});
    sell->loadingObj = spin->gameObject();
    spin->gameObject()->SetActive(false);
    return sell;
}

}  // namespace

void ItemCollection::Update() {
    angle_ = std::fmod(angle_ + DEGREES_PER_SECOND * engine::Time::DeltaTime(), 360.0f);
    transform()->SetLocalEulerAngles({angle_, 0, 0});
}

CollectionPanel* CollectionPanel::Build(engine::Transform* world, engine::Transform* canvas, CoinManger* coins,
                                        engine::Text* balance) {
    GameObject* root = GameObject::Create("Collection", world);
    root->SetActive(false);
    auto* panel = root->AddComponent<CollectionPanel>();
    panel->collectionContainerObj = root;
    Picture("CollectionBackdrop", root->transform(), "art/home/collection_bg.png", {0, 0, 15}, -70);
    GameObject* layer = UiFactory::CreateObject("CollectionSellLayer", canvas, {1080, 1920});
    UiFactory::Rect(layer)->Stretch();
    layer->SetActive(false);
    panel->sellLayerObj = layer;
    for (int s = 0; s < SHELVES; ++s) {
        GameObject* shelf = GameObject::Create("Shelf" + std::to_string(s), root->transform());
        shelf->transform()->SetLocalScale(Vector3(SHELF_SCALE));
        Picture("Plank", shelf->transform(), "art/home/shelf.png", {0, PLANK_Y, 0.5f}, -60);
        panel->shelveObjs[static_cast<size_t>(s)] = shelf;
        GameObject* ui = UiFactory::CreateObject("SellShelf" + std::to_string(s), layer->transform(), {1080, 1920});
        UiFactory::Rect(ui)->Stretch();
        panel->sellShelves[static_cast<size_t>(s)] = ui;
        for (int k = 0; k < 5; ++k) {
            const int place = s * 5 + k;
            panel->itemList[static_cast<size_t>(place)] = BuildPiece(shelf->transform(), place);
            ItemCollectionSell* sell = BuildSellPlace(ui->transform(), place, coins, balance);
            panel->loadingObjs[static_cast<size_t>(place)] = sell->loadingObj;
        }
        shelf->SetActive(false);
        ui->SetActive(false);
    }
    engine::Text* title = W::Title(layer->transform(), "SHELF 1/10", 64, {700, 100});
    UiFactory::Rect(title)->Place({0.5f, 1}, {0, -420}, {700, 100});
    panel->shelfTxt = title;
    engine::Text* hint =
        W::Title(layer->transform(), "Swipe to change shelf, tap a piece to sell or export it", 36, {940, 80});
    UiFactory::Rect(hint)->Place({0.5f, 0}, {0, 330}, {940, 80});
    hint->SetBestFit(true, 24, 36);
    engine::Button* home =
        UiFactory::CreateButton(layer->transform(), "HomeButton", "button_round_orange", "", {150, 150});
    W::Icon(home->transform(), "icon_home", {90, 90});
    UiFactory::Rect(home)->Place({0, 1}, {40, -200}, {150, 150});
    panel->homeBtn = home;
    GameObject* effect = Picture("NewItemEffect", root->transform(), "art/ui/sunburst.png", {0, 0, 2}, -55);
    effect->transform()->SetLocalScale(Vector3(2.2f));
    effect->SetActive(false);
    panel->newItemEffect = effect;
    engine::Image* pointer = W::Icon(layer->transform(), "hand_pointer", {160, 160});
    pointer->gameObject()->SetActive(false);
    panel->sellItemTutorial = pointer->gameObject();
    return panel;
}

// ---- opening, closing ----

void CollectionPanel::Awake() {
    instance_ = this;
    if (newItemEffect) newItemEffect->SetActive(false);
    // The latest piece's shelf; a piece first on its shelf is swiped to after a Keep.
    const int latest = std::clamp(PrefManager::CurKeptObjIndex(), 0, PLACES - 1);
    curShelfIndex = CollectionStore::ShelfOf(latest);
    isFullShelfWhenHavingNewItem = latest > 0 && latest == CollectionStore::FirstSlotOf(curShelfIndex);
    const engine::Ref<CollectionPanel> self(this);
    if (homeBtn)
        homeBtn->onClick.Add([self] {
            if (auto* s = self.Get()) s->OnHome();
        });
}

void CollectionPanel::EnableCollection(bool on) {
    SetActive(sellLayerObj, on);
    gameObject()->SetActive(on);
}

bool CollectionPanel::IsOpen() const { return gameObject()->ActiveSelf(); }

void CollectionPanel::OnEnable() {
    afterKeep_ = Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL;
    isShowingNewItem = afterKeep_;
    if (!afterKeep_) isFullShelfWhenHavingNewItem = false;
    if (SetHomeShown) SetHomeShown(false);
    SetActive(sellLayerObj, true);
    AnalyticsManager::LogEvent("screen_view", {{"screen_name", std::string("collection")}});
    const int first = afterKeep_ && isFullShelfWhenHavingNewItem ? curShelfIndex - 1 : curShelfIndex;
    ShowOnly(first);
    StartRoutine(LoadShelf(first), "Load");
    if (afterKeep_) {
        // The new piece may still be on its way to disk: wait for it, then present it.
        StartRoutine(LoadPlace(std::clamp(PrefManager::CurKeptObjIndex(), 0, PLACES - 1), true), "LoadNew");
    }
}

void CollectionPanel::OnDisable() {
    Utility::IS_CLICKED_KEEP_AT_EVALUATING_PANEL = false;
    afterKeep_ = false;
    SetActive(sellLayerObj, false);
}

void CollectionPanel::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void CollectionPanel::OnHome() {
    if (isShowingNewItem) return;
    AudioManager::ButtonClick();
    EnableCollection(false);
    if (SetHomeShown) SetHomeShown(true);
    if (ShowTutorials) ShowTutorials();
}

// ---- shelves ----

void CollectionPanel::ShowOnly(int shelf) {
    curShelfIndex = std::clamp(shelf, 0, SHELVES - 1);
    for (int s = 0; s < SHELVES; ++s) {
        const size_t i = static_cast<size_t>(s);
        SetActive(shelveObjs[i], s == curShelfIndex);
        SetActive(sellShelves[i], s == curShelfIndex);
        if (shelveObjs[i]) shelveObjs[i]->transform()->SetLocalPosition({0, 0, 0});
        if (sellShelves[i]) UiFactory::Rect(sellShelves[i].Get())->SetAnchoredPosition({0, 0});
    }
    if (shelfTxt) shelfTxt->SetText("SHELF " + std::to_string(curShelfIndex + 1) + "/" + std::to_string(SHELVES));
}

void CollectionPanel::SwipeTo(int shelf, bool forward) {
    const int from = curShelfIndex;
    const int to = (shelf + SHELVES) % SHELVES;
    if (from == to) return;
    const float dir = forward ? 1.0f : -1.0f;
    GameObject* oldShelf = shelveObjs[static_cast<size_t>(from)].Get();
    GameObject* newShelf = shelveObjs[static_cast<size_t>(to)].Get();
    GameObject* oldUi = sellShelves[static_cast<size_t>(from)].Get();
    GameObject* newUi = sellShelves[static_cast<size_t>(to)].Get();
    if (!oldShelf || !newShelf || !oldUi || !newUi) return;
    newShelf->transform()->SetLocalPosition({dir * SHELF_SPACING, 0, 0});
    UiFactory::Rect(newUi)->SetAnchoredPosition({dir * UI_SHELF_SPACING, 0});
    newShelf->SetActive(true);
    newUi->SetActive(true);
    curShelfIndex = to;
    if (shelfTxt) shelfTxt->SetText("SHELF " + std::to_string(to + 1) + "/" + std::to_string(SHELVES));
    StartRoutine(LoadShelf(to), "Load");
    constexpr float T = 0.25f;
    engine::Tweens::LocalMove(oldShelf->transform(), {-dir * SHELF_SPACING, 0, 0}, T);
    engine::Tweens::LocalMove(newShelf->transform(), {0, 0, 0}, T);
    engine::UiTweens::AnchorPos(UiFactory::Rect(oldUi), {-dir * UI_SHELF_SPACING, 0}, T);
    const engine::Ref<GameObject> oldS(oldShelf), oldU(oldUi);
    engine::UiTweens::AnchorPos(UiFactory::Rect(newUi), {0, 0}, T)->OnComplete([oldS, oldU] {
        SetActive(oldS, false);
        SetActive(oldU, false);
    });
}

CollectionPanel::Direction CollectionPanel::Classify(Vector3 down, float downTime, Vector3 up, float upTime) const {
    const float dt = upTime - downTime;
    if (dt < 0 || dt > timeSwipeThreshold) return Direction::None;
    const float dx = std::fabs(up.x - down.x), dy = std::fabs(up.y - down.y);
    if (dx > dy && dx > distanceSwipeThreshold) return up.x > down.x ? Direction::Right : Direction::Left;
    if (dy > distanceSwipeThreshold && dy > dx) return up.y > down.y ? Direction::Up : Direction::Down;
    return Direction::None;
}

void CollectionPanel::Update() { HandleSwipe(); }

void CollectionPanel::HandleSwipe() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const auto world = [cam] {
        const Vector2 p = engine::Input::MousePosition();
        return cam->ScreenToWorldPoint({p.x, p.y, 10});
    };
    if (engine::Input::GetMouseButtonDown(0)) {
        fingerDownPos = world();
        fingerDownTime = engine::Time::GetTime();
    }
    if (!engine::Input::GetMouseButtonUp(0)) return;
    fingerUpPos = world();
    fingerUpTime = engine::Time::GetTime();
    const Direction d = Classify(fingerDownPos, fingerDownTime, fingerUpPos, fingerUpTime);
    // One gesture acts once.
    fingerUpPos = fingerDownPos;
    fingerDownTime += timeSwipeThreshold;
    if (isShowingNewItem) return;
    if (d == Direction::Right) SwipeTo(curShelfIndex - 1, false);
    if (d == Direction::Left) SwipeTo(curShelfIndex + 1, true);
}

// ---- pieces ----

engine::Routine CollectionPanel::LoadShelf(int shelf) {
    const int first = CollectionStore::FirstSlotOf(shelf);
    for (int place = first; place < first + 5; ++place) {
        if (loaded_[static_cast<size_t>(place)]) continue;
        if (afterKeep_ && place == PrefManager::CurKeptObjIndex()) continue;  // presented by LoadNew
        co_await LoadPlace(place, false);
    }
}

engine::Routine CollectionPanel::LoadPlace(int place, bool waitForFiles) {
    const size_t i = static_cast<size_t>(place);
    GameObject* loading = loadingObjs[i].Get();
    std::shared_ptr<engine::Mesh> mesh;
    // Right after a Keep the piece's files may still be on their way.
    for (float waited = 0;; waited += 0.25f) {
        mesh = ModelImporter::GetMesh(ModelExporter::MeshRelativePath(place), ModelExporter::MESH_SECTION_SEPARATOR);
        if (mesh && mesh->VertexCount() > 0) break;
        if (!waitForFiles || waited >= 6.0f) break;
        if (loading) loading->SetActive(true);
        co_await engine::Seconds(0.25f);
    }
    GameObject* piece = itemList[i].Get();
    if (!piece || !mesh || mesh->VertexCount() == 0) {
        // Nothing readable here: an empty place, no spinner.
        if (loading) loading->SetActive(false);
        if (piece) piece->SetActive(false);
        loaded_[i] = true;
        if (waitForFiles) isShowingNewItem = false;
        co_return;
    }
    if (loading) loading->SetActive(true);
    auto tex = ShelfPaint(place);
    for (float waited = 0; !tex && waitForFiles && waited < 3.0f; waited += 0.25f) {
        co_await engine::Seconds(0.25f);
        tex = ShelfPaint(place);
    }
    piece->GetComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto* renderer = piece->GetComponent<engine::MeshRenderer>();
    // A missing texture shows the piece unpainted.
    if (tex) renderer->GetMaterial()->SetTexture("_PaintTex", tex);
    mesh->RecalculateBounds();
    const Vector3 ext = mesh->GetBounds().extents, c = mesh->GetBounds().center;
    const float s =
        std::min(MAX_WIDTH_ON_SHELF / std::max(2 * ext.y, 1e-3f), MAX_HEIGHT_ON_SHELF / std::max(2 * ext.x, 1e-3f));
    pieceScale_[i] = s;
    piece->transform()->SetLocalScale(Vector3(s));
    // The pivot turns the axis upright: the piece's bottom end rests on the plank.
    piece->transform()->SetLocalPosition({-(c.x - ext.x) * s, -c.y * s, -c.z * s});
    co_await engine::NextFrame();
    if (loading) loading->SetActive(false);
    loaded_[i] = true;
    if (waitForFiles) {
        ShowNewItemEffect([this] { ShowSellItemTutorial(); }, 0);
    } else {
        piece->SetActive(true);
    }
    if (ItemCollectionSell* sell = SellAt(place)) sell->Refresh();
}

bool CollectionPanel::IsPieceShown(int place) const {
    if (place < 0 || place >= PLACES) return false;
    const GameObject* piece = itemList[static_cast<size_t>(place)].Get();
    return piece && piece->ActiveSelf();
}

ItemCollectionSell* CollectionPanel::SellAt(int place) const {
    if (place < 0 || place >= PLACES) return nullptr;
    GameObject* loading = loadingObjs[static_cast<size_t>(place)].Get();
    return loading ? loading->transform()->Parent()->gameObject()->GetComponent<ItemCollectionSell>() : nullptr;
}

void CollectionPanel::DisableItem(int place) {
    if (place < 0 || place >= PLACES) return;
    SetActive(itemList[static_cast<size_t>(place)], false);
    loaded_[static_cast<size_t>(place)] = false;
    if (ItemCollectionSell* sell = SellAt(place)) sell->Refresh();
}

// ---- the new piece ----

void CollectionPanel::ShowNewItemEffect(std::function<void()> completed, float delay) {
    StartRoutine(NewItemSequence(std::move(completed), delay), "NewItem");
}

engine::Routine CollectionPanel::NewItemSequence(std::function<void()> completed, float delay) {
    const int place = std::clamp(PrefManager::CurKeptObjIndex(), 0, PLACES - 1);
    GameObject* piece = itemList[static_cast<size_t>(place)].Get();
    if (!piece) co_return;
    engine::Transform* pivot = piece->transform()->Parent();
    const Vector3 home = pivot->LocalPosition();
    const Vector3 homeScale = pivot->LocalScale();
    if (isFullShelfWhenHavingNewItem) {
        SwipeTo(curShelfIndex + 1, true);
        co_await engine::Seconds(0.3f);
    }
    isFullShelfWhenHavingNewItem = false;
    // Big in the middle of the screen, in front of the sunburst: the pivot is
    // the piece's foot, so it goes half the enlarged length below the middle,
    // keeping a tall piece clear of the rank panel and the shelf's title.
    pivot->SetLocalScale(homeScale * 2.25f);
    const auto* filter = piece->GetComponent<engine::MeshFilter>();
    const float length = filter && filter->sharedMesh
                             ? 2 * filter->sharedMesh->GetBounds().extents.x * pieceScale_[static_cast<size_t>(place)]
                             : MAX_HEIGHT_ON_SHELF;
    pivot->SetPosition({0, PRESENT_CENTRE_Y - 0.5f * length * pivot->LossyScale().y, -6});
    piece->SetActive(true);
    if (GameObject* fx = newItemEffect.Get()) {
        fx->SetActive(true);
        fx->transform()->SetLocalEulerAngles({0, 0, 0});
        engine::Tweens::LocalRotate(fx->transform(), {0, 0, 90}, 1.7f);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioManager::LoadClip("success"), 0.6f);
    co_await engine::Seconds(1.4f);
    engine::Tweens::LocalMove(pivot, {home.x, home.y, home.z}, 0.3f);
    engine::Tweens::Scale(pivot, homeScale, 0.3f);
    co_await engine::Seconds(0.3f);
    isShowingNewItem = false;
    SetActive(newItemEffect, false);
    pivot->SetLocalPosition(home);
    pivot->SetLocalScale(homeScale);
    if (delay > 0) co_await engine::Seconds(delay);
    if (completed) completed();
}

bool CollectionPanel::IsFirstItem() { return PrefManager::KeptItemsCount() == 1; }

void CollectionPanel::ShowSellItemTutorial() {
    if (!IsFirstItem() || !afterKeep_ || PrefManager::IsDoneCollectionTutorial()) return;
    const int place = std::clamp(PrefManager::CurKeptObjIndex(), 0, PLACES - 1);
    if (GameObject* pointer = sellItemTutorial.Get()) {
        // Points at the new piece: a tap there reveals its sell button.
        if (ItemCollectionSell* sell = SellAt(place)) {
            auto* rt = UiFactory::Rect(pointer);
            const Vector2 at = UiFactory::Rect(sell)->AnchoredPosition();
            rt->Place({0.5f, 0.5f}, {at.x + 70, at.y - 60}, {160, 160});
            engine::Tweens::PunchScale(pointer->transform(), Vector3(0.15f), 1.0f)->SetLoops(-1);
        }
        pointer->SetActive(true);
    }
    Utility::IS_SHOWING_COLLECTION_TUTORIAL = true;
    PrefManager::SetIsDoneCollectionTutorial(true);
    AnalyticsManager::LogEvent("tarn_tutorial_begin", {{"tutorial_name", std::string("collection")}});
}

void CollectionPanel::DisableSellItemTutorial() {
    if (!IsFirstItem() || !afterKeep_) return;
    SetActive(sellItemTutorial, false);
}

}  // namespace spindle
