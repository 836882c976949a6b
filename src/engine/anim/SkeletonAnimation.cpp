#include "engine/anim/SkeletonAnimation.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Function-local static, so the builder exists by the first call, even one made while other files'
// statics are being initialised.
SkeletonPartBuilder& CanvasBuilder() {
    static SkeletonPartBuilder builder;
    return builder;
}

}  // namespace

// Read during Rebuild only, so characters already built keep their parts until their data is set
// again.
void SkeletonAnimation::SetCanvasPartBuilder(SkeletonPartBuilder builder) { CanvasBuilder() = std::move(builder); }

bool SkeletonAnimation::LoadSkeleton(const std::string& assetName) {
    auto data = SkeletonData::LoadAsset(assetName);
    if (!data) return false;
    SetSkeletonData(std::move(data));
    return true;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Both objects are replaced, so references taken earlier from GetSkeleton() or State() dangle,
    // and tracks that were playing are gone.
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    Rebuild();
    ApplyPose();
}

void SkeletonAnimation::Rebuild() {
    // The old parts go with their root (deferred; hidden at once).
    if (GameObject* old = partsRoot_.Get()) {
        old->SetActive(false);
        Destroy(old);
    }
    bones_.clear();
    views_.clear();
    // Keys hold PartPicture addresses from the previous data; a stale entry could match a new
    // picture allocated at the same address.
    sprites_.clear();
    shown_.clear();
    if (!data_) return;
    // A builder counts only when both of its functions are set. The registered canvas builder,
    // when asked for, wins over this object's own.
    SkeletonPartBuilder b = builder_.createBone && builder_.createView ? builder_ : SpritePartBuilder();
    if (useCanvas_ && CanvasBuilder().createBone && CanvasBuilder().createView) b = CanvasBuilder();
    builtPixelsPerUnit_ = b.pixelsPerUnit;
    // One holder for all parts, so a rebuild or a destroy takes them together.
    GameObject* root = b.createBone(data_->Name().empty() ? "Skeleton" : data_->Name(), transform(), {0.5f, 0.5f});
    partsRoot_ = root;
    const auto& bones = data_->Bones();
    for (const BoneData& bone : bones) {
        // Works in one pass because AddBone keeps each parent's index below its child's, so the
        // parent's entry is already in bones_.
        Transform* parent = bone.parent >= 0 ? bones_[static_cast<size_t>(bone.parent)].Get() : root->transform();
        GameObject* go = b.createBone(bone.name, parent, bone.pivot);
        bones_.emplace_back(go->transform());
        views_.push_back(b.createView(*go));
    }
    // Fresh entries have valid = false, which makes the next ApplyPose look up every picture.
    shown_.resize(bones_.size());
    // Siblings in draw order, for renderers that draw in hierarchy order (canvases).
    std::vector<size_t> byOrder(bones.size());
    for (size_t i = 0; i < byOrder.size(); ++i) byOrder[i] = i;
    // Stable, so bones of equal order keep their list order: orders 2, 0, 2 give indices 1, 0, 2.
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [&](size_t a, size_t c) { return bones[a].order < bones[c].order; });
    for (size_t i : byOrder)
        if (Transform* t = bones_[i].Get()) t->SetAsLastSibling();
}

float SkeletonAnimation::PixelsPerUnit() const {
    return builtPixelsPerUnit_ > 0 ? builtPixelsPerUnit_ : data_->PixelsPerUnit();
}

std::shared_ptr<Sprite> SkeletonAnimation::SpriteFor(int bone, const PartPicture& pic) {
    const auto key = std::make_pair(bone, &pic);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    const BoneData& b = data_->Bones()[static_cast<size_t>(bone)];
    const float ppu = PixelsPerUnit();
    std::shared_ptr<Sprite> s;
    if (!pic.image.empty()) {
        if (auto tex = AssetDatabase::LoadTexture(pic.image)) {
            // Drawn at the size the rig gives, whatever resolution the image was rasterised at.
            const float scale = pic.size.x > 0 ? tex->ArtSize().x / pic.size.x : 1.0f;
            s = Sprite::Create(tex, {}, b.pivot, ppu * scale);
        } else {
            std::fprintf(stderr, "skeleton %s: missing picture %s\n", data_->Name().c_str(), pic.image.c_str());
        }
    } else if (!pic.shape.empty()) {
        s = ShapeSprite(pic.shape, pic.size, pic.color, pic.cornerRadius, b.pivot, ppu);
    }
    sprites_[key] = s;
    return s;
}

void SkeletonAnimation::ApplyPose() {
    if (!data_) return;
    state_->Apply(*skeleton_);
    const float ppu = PixelsPerUnit();
    const auto& poses = skeleton_->Bones();
    const auto& slots = skeleton_->Slots();
    for (size_t i = 0; i < bones_.size() && i < poses.size(); ++i) {
        Transform* t = bones_[i].Get();
        if (!t) continue;
        const BonePose& p = poses[i];
        t->SetLocalPosition(Vector3(p.position / ppu, 0));
        t->SetLocalRotation(Euler(0, 0, p.rotation));
        t->SetLocalScale(Vector3(p.scale, 1));
        Shown& shown = shown_[i];
        // Comparing the skin pointer and the key catches both a skin swap and an attachment key in
        // the animation.
        if (!shown.valid || shown.skin != skeleton_->Skin() || shown.key != slots[i].attachment) {
            const PartPicture* pic = skeleton_->PictureFor(static_cast<int>(i));
            shown = {skeleton_->Skin(), slots[i].attachment, pic ? SpriteFor(static_cast<int>(i), *pic) : nullptr,
                     true};
        }
        // Runs every frame, outside the check above, because tint and sorting order can change
        // while the picture stays the same.
        views_[i]->Show(shown.sprite, slots[i].color, sortingOrder_ + data_->Bones()[i].order);
    }
}

void SkeletonAnimation::LateUpdate() {
    if (!data_) return;
    state_->Update((unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * timeScale_);
    ApplyPose();
}

bool SkeletonAnimation::SetAnimation(const std::string& name, bool loop) {
    if (!data_ || !state_->SetAnimation(0, name, loop)) return false;
    // Started now, so the first frame already shows it.
    state_->Update(0);
    ApplyPose();
    return true;
}

std::string SkeletonAnimation::AnimationName() const {
    const TrackEntry* e = state_ ? state_->GetCurrent(0) : nullptr;
    return e ? e->AnimationName() : std::string();
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!data_ || !skeleton_->SetSkin(name)) return false;
    ApplyPose();
    return true;
}

// Without data the pose call does nothing, and the stored order is used once parts exist.
void SkeletonAnimation::SetSortingOrder(int order) {
    sortingOrder_ = order;
    ApplyPose();
}

Transform* SkeletonAnimation::FindBone(const std::string& name) const {
    const int i = data_ ? data_->FindBone(name) : -1;
    return i >= 0 && static_cast<size_t>(i) < bones_.size() ? bones_[static_cast<size_t>(i)].Get() : nullptr;
}

Bounds SkeletonAnimation::WorldBounds() const {
    bool any = false;
    Vector3 lo(0), hi(0);
    for (const auto& v : views_) {
        const Bounds b = v->WorldBounds();
        // A box with no extent is treated as a part showing nothing, so it cannot stretch the
        // result.
        if (b.extents == Vector3(0)) continue;
        // The first box replaces the zero start values; otherwise the world origin would always be
        // inside the bounds.
        lo = any ? glm::min(lo, b.Min()) : b.Min();
        hi = any ? glm::max(hi, b.Max()) : b.Max();
        any = true;
    }
    if (!any) return Bounds{transform()->Position(), Vector3(0)};
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
