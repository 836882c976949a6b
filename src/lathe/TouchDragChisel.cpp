#include "lathe/TouchDragChisel.h"

#include "engine/core/GameObject.h"
#include "lathe/LatheServices.h"
#include "lathe/MathExtension.h"
#include "lathe/ScreenPoint.h"
#include "lathe/ToolPicture.h"

namespace spindle {

void TouchDragChisel::Start() { mainCameraZPos = ScreenPoint::MainCameraZ(); }

void TouchDragChisel::Update() {
    LatheServices& services = LatheServices::Get();
    if (!services.IsTouchEnabled() || engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // With the camera at z = -10 the depth is 10, which lands on the plane z = 0.
    const auto world = ScreenPoint::ToWorld(touch.position, -mainCameraZPos);
    if (!world) return;
    const bool overInterface =
        touch.phase == engine::TouchPhase::Began && services.IsPointerOverInterface(touch.fingerId);
    HandleTouch(touch.phase, {world->x, world->y}, overInterface);
}

bool TouchDragChisel::IsOnChisel(engine::Vector2 world) const {
    // A chisel is taken where it is drawn, by its handle as well as its blade.
    if (ToolPicture::HasPicture(*transform())) return ToolPicture::Covers(*transform(), world);
    return glm::distance(engine::Vector3(world, 0.0f), transform()->Position()) < dragRadius;
}

void TouchDragChisel::HandleTouch(engine::TouchPhase phase, engine::Vector2 world, bool overInterface) {
    using engine::TouchPhase;
    if (phase == TouchPhase::Began) {
        touched = !overInterface && IsOnChisel(world);
        if (touched) previousTouchPoint = world;
        return;
    }
    if (!touched) return;
    const bool ended = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (phase == TouchPhase::Moved || ended) {
        const engine::Vector2 delta = MathExtension::LimitLength(world - previousTouchPoint, maxDragSpeed);
        if (delta != engine::Vector2(0, 0)) {
            engine::Vector3 p = transform()->LocalPosition();
            p.x += delta.x;
            p.y = std::min(p.y + delta.y, clampPositionY);
            transform()->SetLocalPosition(p);
            previousTouchPoint = world;
        }
    }
    if (ended) touched = false;
}

}  // namespace spindle
