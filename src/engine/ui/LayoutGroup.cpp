#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Apply() {
    RectTransform* self = rectTransform();
    if (!self) return;
    std::vector<RectTransform*> kids;
    for (Transform* t : self->Children())
        if (auto* rt = dynamic_cast<RectTransform*>(t); rt && rt->gameObject()->ActiveSelf()) {
            if (auto* inner = rt->gameObject()->GetComponent<LayoutGroup>(); inner && inner->Enabled()) inner->Apply();
            kids.push_back(rt);
        }
    const int main = axis_ == LayoutAxis::Horizontal ? 0 : 1, cross = 1 - main;
    const Vector2 padLo(padding_.x, padding_.y), padHi(padding_.z, padding_.w);

    float total = 0;
    for (RectTransform* k : kids) total += k->Size()[main];
    total += spacing_ * static_cast<float>(kids.size() > 1 ? kids.size() - 1 : 0) + padLo[main] + padHi[main];
    if (fit_) self->SetSizeWithCurrentAnchors(main == 0 ? RectAxis::Horizontal : RectAxis::Vertical, total);

    const Rect r = self->GetRect();
    const Vector2 lo(r.xMin(), r.yMin()), size(r.width, r.height);
    const int row = static_cast<int>(alignment_) / 3, col = static_cast<int>(alignment_) % 3;
    // 0 start, 0.5 middle, 1 end, along x (left to right) and y (bottom to top).
    const Vector2 align(col * 0.5f, 1.0f - row * 0.5f);
    const float slack = size[main] - total;
    // Rows run left to right; columns top to bottom.
    float cursor = main == 0 ? lo.x + padLo.x + slack * align.x : lo.y + size.y - padHi.y - slack * (1 - align.y);
    const float crossRoom = size[cross] - padLo[cross] - padHi[cross];
    for (RectTransform* k : kids) {
        Vector2 ks = k->Size();
        if (controlCross_) ks[cross] = crossRoom;
        // Anchor every child at the group's lower-left corner: its position is then plain arithmetic.
        k->SetAnchors({0, 0}, {0, 0});
        k->SetSizeDelta(ks);
        Vector2 min;
        if (main == 0) {
            min.x = cursor;
            cursor += ks.x + spacing_;
        } else {
            cursor -= ks.y;
            min.y = cursor;
            cursor -= spacing_;
        }
        min[cross] = lo[cross] + padLo[cross] + (crossRoom - ks[cross]) * align[cross];
        // The anchor reference is the group's lower-left corner.
        k->SetAnchoredPosition(min + ks * k->Pivot() - lo);
    }
}

}  // namespace engine
