#include "shop/CurtainChanger.h"

#include <array>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace spindle {

namespace {
constexpr std::array<std::string_view, CurtainChanger::SKIN_COUNT> kSkins = {
    "WhiteGreen", "WhiteRed",  "WhiteBlue", "WhiteGrey", "Avenger", "Bamboo", "China",
    "Cowboy",     "Detective", "Dragon",    "Green",     "Wizard",  "Royal",  "Spider"};
}  // namespace

std::string_view CurtainChanger::SkinName(int index) {
    if (index <= 0) return {};
    if (index >= SKIN_COUNT) return kSkins.back();
    return kSkins[static_cast<size_t>(index - 1)];
}

void CurtainChanger::Awake() { skeleton_ = GetComponent<engine::SkeletonAnimation>(); }

void CurtainChanger::ChangeCurtain(int index) {
    const std::string_view skin = SkinName(index);
    if (skin.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    ChangeSkin(std::string(skin));
}

void CurtainChanger::ChangeSkin(const std::string& name) {
    const bool wasOff = !gameObject()->ActiveInHierarchy();
    if (wasOff) gameObject()->SetActive(true);
    if (!skeleton_) skeleton_ = GetComponent<engine::SkeletonAnimation>();
    if (!skeleton_ || !skeleton_->HasSkeleton()) return;
    if (!wasOff && CurrentSkin() == name) return;
    skeleton_->SetSkin(name);
    engine::Skeleton& sk = skeleton_->GetSkeleton();
    sk.SetSlotsToSetupPose();
    skeleton_->State().Apply(sk);
    skeleton_->SetAnimation("open", false);
}

std::string CurtainChanger::CurrentSkin() const {
    if (!skeleton_ || !skeleton_->HasSkeleton() || !gameObject()->ActiveInHierarchy()) return {};
    return skeleton_->GetSkeleton().SkinName();
}

void CurtainChanger::FillWidthScreen() {
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    engine::Transform* parent = transform()->Parent();
    if (!cam || !parent || designWidth <= 0) return;
    engine::Vector3 s = parent->LocalScale();
    s.x = 2.0f * cam->orthographicSize * cam->Aspect() / designWidth + 0.002f;
    parent->SetLocalScale(s);
}

}  // namespace spindle
