#pragma once
// A 2D skeleton character: its bones are child objects (named after the
// bones) whose transforms follow the animation, each showing its slot's
// picture. Animations play on the AnimationState's tracks; skins swap
// pictures by name; listeners hear the animation events.
// Parts are world-space SpriteRenderers, sorted from SortingOrder() upwards by
// each bone's draw order, so the character sits among the scene's sprites (a
// customer over a background). Inside a canvas, SetUseCanvas(true) builds the
// parts with the builder the UI registered (SetCanvasPartBuilder).
// Lifecycle: LateUpdate advances the state (after every Update and routine,
// so animations set this frame show this frame) and poses the parts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPartView.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SkeletonAnimation : public Component {
public:
    // Builds the parts under this object for `data` (replacing any earlier
    // build) in its setup pose and default skin.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // SetSkeletonData with SkeletonData::LoadAsset(name); false when missing.
    bool LoadSkeleton(const std::string& assetName);
    const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
    bool HasSkeleton() const { return static_cast<bool>(data_); }

    // The pose and the player of this character (valid once data is set).
    Skeleton& GetSkeleton() { return *skeleton_; }
    AnimationState& State() { return *state_; }

    // Plays `name` on track 0 at once (shown this frame); false when unknown.
    bool SetAnimation(const std::string& name, bool loop);
    // The animation on track 0, or "".
    std::string AnimationName() const;
    // Selects a skin by name, keeping the pose; false when there is none.
    bool SetSkin(const std::string& name);

    // Speed of every track (1: normal).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    bool UseUnscaledTime() const { return unscaledTime_; }
    void SetUseUnscaledTime(bool u) { unscaledTime_ = u; }
    // Sorting order of the back-most part; the others add their draw order.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Build parts with the canvas builder (when one is registered); set before the data.
    void SetUseCanvas(bool canvas) { useCanvas_ = canvas; }
    void SetPartBuilder(SkeletonPartBuilder builder) { builder_ = std::move(builder); }
    // Registered once by the UI layer for skeletons inside canvases.
    static void SetCanvasPartBuilder(SkeletonPartBuilder builder);

    // The object of a bone, or nullptr.
    Transform* FindBone(const std::string& name) const;
    // World-space box around every picture shown.
    Bounds WorldBounds() const;

    // Poses the parts from the state now (LateUpdate does this every frame).
    void ApplyPose();

    void LateUpdate() override;

private:
    std::shared_ptr<Sprite> SpriteFor(int bone, const PartPicture& pic);
    void Rebuild();
    float PixelsPerUnit() const;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Ref<Transform>> bones_;
    std::vector<std::unique_ptr<SkeletonPartView>> views_;
    std::map<std::pair<int, const PartPicture*>, std::shared_ptr<Sprite>> sprites_;
    // Per bone, what its slot showed last frame, so skin lookups happen only on a change.
    struct Shown {
        const SkinData* skin = nullptr;
        std::string key;
        std::shared_ptr<Sprite> sprite;
        bool valid = false;
    };
    std::vector<Shown> shown_;
    Ref<GameObject> partsRoot_;
    SkeletonPartBuilder builder_;
    float builtPixelsPerUnit_ = 0;  // of the builder the parts were made with
    float timeScale_ = 1;
    bool unscaledTime_ = false;
    bool useCanvas_ = false;
    int sortingOrder_ = 0;
};

}  // namespace engine
