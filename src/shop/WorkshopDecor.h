#pragma once
// The workshop's four decorations behind the home screen (table, curtain,
// flower pot, toy) and the operations that put a chosen item into it. The
// shop, the bundles, the calendar and the rank rewards call the Change*
// operations after storing a choice; the home calls InitDecoration once its
// scene is built. One per scene, reached through Instance().
// Lifecycle: Awake / OnDestroy register and unregister the instance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace spindle {

class CurtainChanger;
class ItemObjectChanger;
class TableChanger;

class WorkshopDecor : public engine::Component {
public:
    // Where the workshop picture (1080 x 1920 reference pixels, y down) lies in
    // the world: its centre and its pixels per world unit; and the sorting
    // order the decorations start from.
    struct Layout {
        engine::Vector2 centre{0, 0};
        float pixelsPerUnit = 240.0f;
        float z = 5.0f;
        int sortingOrder = -90;
        // A reference pixel (y down) in world units.
        engine::Vector3 World(engine::Vector2 px) const;
    };

    // Scene data.
    int decorItemsCount = 4;
    engine::Ref<TableChanger> tableDecorController;
    engine::Ref<CurtainChanger> curtainController;
    engine::Ref<ItemObjectChanger> flowerChanger;
    engine::Ref<ItemObjectChanger> toyChanger;

    static WorkshopDecor* Instance() { return instance_; }
    void Awake() override;
    void OnDestroy() override;

    // Applies the stored choice of every category (no effects).
    void InitDecoration();
    void ChangeTableDecor(int index);
    void ChangeCurtainDecor(int index);
    void ChangeFlowerDecor(int index, bool hasEffect);
    void ChangeToyDecor(int index, bool hasEffect);

    // Builds the decorations under `parent` from the shop catalogue's pictures:
    // the table with its top edge at y 1250, the curtain on the rod at y 300,
    // the flower pot at x 150 and the toy at x 640 on the table (y 1290).
    static WorkshopDecor* Build(engine::Transform* parent, const Layout& layout);

private:
    static inline WorkshopDecor* instance_ = nullptr;
};

}  // namespace spindle
