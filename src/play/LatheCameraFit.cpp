#include "play/LatheCameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "play/EvaluatingState.h"
#include "play/FillScreen.h"
#include "play/GameManager.h"

namespace spindle {

float LatheCameraFit::FitSize(float baseSize, float halfWidth, float aspect) {
    return aspect > 0 ? std::max(baseSize, halfWidth / aspect) : baseSize;
}

void LatheCameraFit::LateUpdate() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    auto* gm = GameManager::Instance();
    const bool judging = gm && gm->CurrentAs<EvaluatingState>() != nullptr;
    const float size = FitSize(baseOrthographicSize, judging ? counterHalfWidth : latheHalfWidth, cam->Aspect());
    // The designed view scaled about the bench, or the counter while judging.
    const float pivot = judging ? counterY : anchorY;
    const float y = pivot + (baseY - pivot) * (size / baseOrthographicSize);
    engine::Vector3 p = transform()->Position();
    if (cam->orthographicSize == size && p.y == y) return;
    cam->orthographicSize = size;
    p.y = y;
    transform()->SetPosition(p);
    if (FillScreen* bg = background.Get()) {
        engine::Vector3 b = bg->transform()->Position();
        bg->transform()->SetPosition({p.x, y, b.z});
        bg->Fit();
    }
}

}  // namespace spindle
