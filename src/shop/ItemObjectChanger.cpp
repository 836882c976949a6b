#include "shop/ItemObjectChanger.h"

#include "engine/anim/SkeletonAnimation.h"

namespace spindle {

void ItemObjectChanger::ChangeItem(int index, bool hasEffect) {
    // A stored index past the objects (an older or edited save) falls back to none.
    if (index < 0 || index >= static_cast<int>(itemObjs.size())) index = 0;
    current_ = index;
    if (index == 0) {
        if (containerObj) containerObj->SetActive(false);
        return;
    }
    if (containerObj) containerObj->SetActive(true);
    if (effectNewItem && hasEffect) {
        effectNewItem->gameObject()->SetActive(true);
        effectNewItem->SetAnimation("pose", false);
    }
    for (size_t k = 1; k < itemObjs.size(); ++k)
        if (itemObjs[k]) itemObjs[k]->SetActive(static_cast<int>(k) == index);
}

}  // namespace spindle
