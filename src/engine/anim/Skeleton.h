#pragma once
// One character's current pose: per bone its local transform, per slot the
// picture key and tint, and the skin in use. The AnimationState writes it;
// SkeletonAnimation shows it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

struct BonePose {
    Vector2 position{0, 0};  // skeleton pixels, in the parent bone's space
    float rotation = 0;      // degrees
    Vector2 scale{1, 1};
};

struct SlotState {
    std::string attachment;  // picture key; empty shows nothing
    Color color = Color::White();
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
    std::vector<BonePose>& Bones() { return bones_; }
    const std::vector<BonePose>& Bones() const { return bones_; }
    std::vector<SlotState>& Slots() { return slots_; }
    const std::vector<SlotState>& Slots() const { return slots_; }

    // Selects a skin by name; false (and no change) when there is none.
    bool SetSkin(const std::string& name);
    const SkinData* Skin() const { return skin_; }
    const std::string& SkinName() const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // The picture the bone's slot shows now: the skin's, else the default
    // skin's; nullptr when the slot is empty or no skin has the key.
    const PartPicture* PictureFor(int bone) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<BonePose> bones_;
    std::vector<SlotState> slots_;
};

}  // namespace engine
