/*
 * Holds a changeable pose over shared, read-only skeleton data. Bones and slots are two arrays
 * indexed by the data's bone order, and the setup methods size and refill them. The skin is a
 * plain pointer into that data, which data_ keeps alive.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Null data becomes an empty skeleton, so the other methods use data_ unchecked.
    if (!data_) data_ = std::make_shared<SkeletonData>();
    skin_ = data_->DefaultSkin();
    SetToSetupPose();
}

bool Skeleton::SetSkin(const std::string& name) {
    const SkinData* s = data_->FindSkin(name);
    if (!s) return false;
    skin_ = s;
    return true;
}

const std::string& Skeleton::SkinName() const {
    static const std::string none;
    return skin_ ? skin_->name : none;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    const auto& bones = data_->Bones();
    bones_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) bones_[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
}

void Skeleton::SetSlotsToSetupPose() {
    const auto& bones = data_->Bones();
    slots_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) slots_[i] = {bones[i].attachment, bones[i].color};
}

const PartPicture* Skeleton::PictureFor(int bone) const {
    if (bone < 0 || static_cast<size_t>(bone) >= slots_.size()) return nullptr;
    const std::string& key = slots_[static_cast<size_t>(bone)].attachment;
    if (key.empty()) return nullptr;
    // The chosen skin goes first; a missing or empty picture there falls through to the default
    // skin.
    for (const SkinData* s : {skin_, data_->DefaultSkin()}) {
        if (!s) continue;
        auto it = s->pictures.find(key);
        if (it != s->pictures.end() && !it->second.Empty()) return &it->second;
    }
    return nullptr;
}

}  // namespace engine
