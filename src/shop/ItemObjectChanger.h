#pragma once
// A decoration of the workshop that is one object among several: the flower
// pot and the toy. Item 0 hides the container; item k shows object k only and,
// with the effect, plays the new-item burst ("pose") once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

namespace spindle {

class ItemObjectChanger : public engine::Component {
public:
    // Scene data: the container shown while an item is, the item objects
    // (index = item index; entry 0 unused) and the new-item effect.
    engine::Ref<engine::GameObject> containerObj;
    std::vector<engine::Ref<engine::GameObject>> itemObjs;
    engine::Ref<engine::SkeletonAnimation> effectNewItem;

    // Shows item `index` (one outside the objects shows item 0, none).
    void ChangeItem(int index, bool hasEffect);
    // The item shown (after the range fallback).
    int CurrentIndex() const { return current_; }

private:
    int current_ = 0;
};

}  // namespace spindle
