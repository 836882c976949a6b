#include "shop/WorkshopDecor.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "shop/CurtainChanger.h"
#include "shop/ItemObjectChanger.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopPurchase.h"
#include "shop/TableChanger.h"

namespace spindle {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Where the decorations stand on the workshop picture (reference pixels, y down).
constexpr float TABLE_TOP_Y = 1250, TABLE_SURFACE_Y = 1290, CURTAIN_ROD_Y = 300;
constexpr float FLOWER_X = 150, TOY_X = 640, CENTRE_X = 540;
// The pictures' own standing points (image pixels, y down) and sizes.
constexpr Vector2 FLOWER_SIZE{280, 400}, FLOWER_BASE{140, 384};
constexpr Vector2 TOY_SIZE{280, 280}, TOY_BASE{140, 266};

std::shared_ptr<engine::Sprite> DecorSprite(const std::string& image, Vector2 pivot, float ppu) {
    auto tex = image.empty() ? nullptr : engine::AssetDatabase::LoadTexture(image);
    return tex ? engine::Sprite::Create(tex, {}, pivot, ppu) : nullptr;
}

Vector2 PivotOf(Vector2 px, Vector2 size) { return {px.x / size.x, 1.0f - px.y / size.y}; }

GameObject* Effect(engine::Transform* parent, float ppu, int order) {
    GameObject* go = GameObject::Create("EffectNewItem", parent);
    go->transform()->SetLocalPosition({0, 180.0f / ppu, -0.1f});
    const float s = 240.0f / ppu;
    go->transform()->SetLocalScale({s, s, 1});
    auto* sk = go->AddComponent<engine::SkeletonAnimation>();
    sk->SetSortingOrder(order);
    sk->LoadSkeleton("new_item_effect");
    go->SetActive(false);
    return go;
}

// The flower pot or the toy: a container at `x` on the table, one object per item.
ItemObjectChanger* BuildItems(engine::Transform* parent, const WorkshopDecor::Layout& l, ItemShopType type, float x,
                              Vector2 size, Vector2 base) {
    const std::string name = type == ItemShopType::FLOWER ? "Flower" : "Toy";
    GameObject* container = GameObject::Create(name + "Container", parent);
    container->transform()->SetPosition(l.World({x, TABLE_SURFACE_Y}));
    auto* changer = GameObject::Create(name + "Changer", parent)->AddComponent<ItemObjectChanger>();
    changer->containerObj = container;
    const auto& items = ShopCatalog::Default().Items(type);
    changer->itemObjs.resize(items.size());
    for (size_t k = 1; k < items.size(); ++k) {
        GameObject* go = GameObject::Create(name + "_" + std::to_string(k), container->transform());
        auto* sr =
            go->AddComponent<engine::SpriteRenderer>(DecorSprite(items[k].image, PivotOf(base, size), l.pixelsPerUnit));
        sr->sortingOrder = l.sortingOrder + 12;
        go->SetActive(false);
        changer->itemObjs[k] = go;
    }
    changer->effectNewItem =
        Effect(container->transform(), l.pixelsPerUnit, l.sortingOrder + 14)->GetComponent<engine::SkeletonAnimation>();
    return changer;
}

}  // namespace

Vector3 WorkshopDecor::Layout::World(Vector2 px) const {
    return {centre.x + (px.x - 540.0f) / pixelsPerUnit, centre.y + (960.0f - px.y) / pixelsPerUnit, z};
}

void WorkshopDecor::Awake() { instance_ = this; }

void WorkshopDecor::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void WorkshopDecor::InitDecoration() {
    for (int i = 0; i < decorItemsCount && i < ITEM_SHOP_TYPE_COUNT; ++i) {
        const auto type = static_cast<ItemShopType>(i);
        const int index = ShopPurchase::SelectedIndex(type);
        switch (type) {
            case ItemShopType::TABLE: ChangeTableDecor(index); break;
            case ItemShopType::CURTAIN: ChangeCurtainDecor(index); break;
            case ItemShopType::FLOWER: ChangeFlowerDecor(index, false); break;
            case ItemShopType::TOY: ChangeToyDecor(index, false); break;
        }
    }
}

void WorkshopDecor::ChangeTableDecor(int index) {
    if (tableDecorController) tableDecorController->ChangeTable(index);
}

void WorkshopDecor::ChangeCurtainDecor(int index) {
    if (curtainController) curtainController->ChangeCurtain(index);
}

void WorkshopDecor::ChangeFlowerDecor(int index, bool hasEffect) {
    if (flowerChanger) flowerChanger->ChangeItem(index, hasEffect);
}

void WorkshopDecor::ChangeToyDecor(int index, bool hasEffect) {
    if (toyChanger) toyChanger->ChangeItem(index, hasEffect);
}

WorkshopDecor* WorkshopDecor::Build(engine::Transform* parent, const Layout& l) {
    GameObject* root = GameObject::Create("WorkshopDecor", parent);
    engine::Transform* r = root->transform();
    auto* decor = root->AddComponent<WorkshopDecor>();

    GameObject* table = GameObject::Create("Table", r);
    table->transform()->SetPosition(l.World({CENTRE_X, TABLE_TOP_Y}));
    table->AddComponent<engine::SpriteRenderer>()->sortingOrder = l.sortingOrder + 10;
    auto* tc = table->AddComponent<TableChanger>();
    for (const ShopItemData& item : ShopCatalog::Default().Items(ItemShopType::TABLE))
        tc->tableSprites.push_back(DecorSprite(item.image, {0.5f, 1.0f}, l.pixelsPerUnit));
    decor->tableDecorController = tc;

    // The rod's holder is what FillWidthScreen stretches.
    GameObject* rod = GameObject::Create("CurtainRod", r);
    rod->transform()->SetPosition(l.World({CENTRE_X, CURTAIN_ROD_Y}));
    GameObject* curtain = GameObject::Create("Curtain", rod->transform());
    const float s = 240.0f / l.pixelsPerUnit;
    curtain->transform()->SetLocalScale({s, s, 1});
    auto* sk = curtain->AddComponent<engine::SkeletonAnimation>();
    sk->SetSortingOrder(l.sortingOrder + 2);
    sk->LoadSkeleton("curtain");
    auto* cc = curtain->AddComponent<CurtainChanger>();
    cc->designWidth = 1080.0f / l.pixelsPerUnit;
    decor->curtainController = cc;

    decor->flowerChanger = BuildItems(r, l, ItemShopType::FLOWER, FLOWER_X, FLOWER_SIZE, FLOWER_BASE);
    decor->toyChanger = BuildItems(r, l, ItemShopType::TOY, TOY_X, TOY_SIZE, TOY_BASE);
    return decor;
}

}  // namespace spindle
