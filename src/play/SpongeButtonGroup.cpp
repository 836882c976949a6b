/*
 * Turns the slider's value into a sponge width by scaling the object and rewriting its outline
 * from a saved base. SetSponge has to come first, as size changes are ignored without a sponge and
 * its shape. Pressing and releasing the slider sets and clears the sponge's changed-size flag,
 * separately from the value itself.
 */
#include "play/SpongeButtonGroup.h"

#include "data/Utility.h"
#include "engine/ui/Slider.h"
#include "lathe/ChiselShape.h"
#include "lathe/TurningSponge.h"

namespace spindle {

void SpongeButtonGroup::Awake() {
    if (!spongeSizeSlider) return;
    engine::Ref<SpongeButtonGroup> self(this);
    spongeSizeSlider->onValueChanged.Add([self](float v) {
        if (auto* s = self.Get()) s->OnChangeSpongeSize(v);
    });
    spongeSizeSlider->onPointerDown.Add([self] {
        if (auto* s = self.Get()) s->OnBeginChangeSize();
    });
    spongeSizeSlider->onPointerUp.Add([self] {
        if (auto* s = self.Get()) s->OnEndChangeSize();
    });
}

void SpongeButtonGroup::SetSponge(engine::GameObject* sponge) {
    spongeObj = sponge;
    spongeShape = sponge ? sponge->GetComponent<ChiselShape>() : nullptr;
    turningSponge = sponge ? sponge->GetComponent<TurningSponge>() : nullptr;
    // The first outline seen is the base of every later resize.
    if (originalSpongeBound.empty() && spongeShape) originalSpongeBound = spongeShape->points;
    // Zero means scale 1, so a newly set sponge begins with the slider at the base width.
    if (spongeSizeSlider) spongeSizeSlider->SetValue(0);
}

void SpongeButtonGroup::ResetSizeSponge() {
    if (spongeSizeSlider) spongeSizeSlider->SetValue(0);
}

void SpongeButtonGroup::OnBeginChangeSize() {
    if (turningSponge) turningSponge->SetChangedSize(true);
}

void SpongeButtonGroup::OnEndChangeSize() {
    if (turningSponge) turningSponge->SetChangedSize(false);
}

void SpongeButtonGroup::OnChangeSpongeSize(float percent) {
    if (!spongeObj || !spongeShape) return;
    // Linear over a slider range of 0 to 1: 0 gives 1, 0.5 gives 2.75 and 1 gives 4.5.
    const float s = MIN_SPONGE_SCALE + (MAX_SPONGE_SCALE - MIN_SPONGE_SCALE) * percent;
    spongeObj->transform()->SetLocalScale(engine::Vector3(s, 1, 1));
    const auto& current = spongeShape->points;
    std::vector<engine::Vector2> resized(originalSpongeBound.size());
    // X comes from the base each time, so repeated changes do not multiply: a base x of 0.2 at
    // scale 2.75 is 0.55 whatever the width was before. Y comes from the current outline, which
    // keeps height changes made since the base was saved.
    for (size_t i = 0; i < resized.size(); ++i)
        resized[i] = {originalSpongeBound[i].x * s, i < current.size() ? current[i].y : originalSpongeBound[i].y};
    // An unchanged outline needs no UpdatePoints call.
    if (Utility::IsTheSameArray(&resized, &current)) return;
    spongeShape->points = std::move(resized);
    if (turningSponge) turningSponge->UpdatePoints();
}

}  // namespace spindle
