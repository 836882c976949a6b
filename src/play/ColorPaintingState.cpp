#include "play/ColorPaintingState.h"

#include <cmath>

#include "data/Utility.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "play/GameManager.h"
#include "play/LevelEvents.h"
#include "play/MarkerInfo.h"
#include "play/Painter.h"
#include "play/PaintingController.h"
#include "play/TouchUtility.h"
#include "play/UIManager.h"
#include "services/AnalyticsManager.h"
#include "ui/AnimationControllerProxy.h"

namespace spindle {

void ColorPaintingState::Enter() {
    cam = engine::Camera::Main();
    if (painter) painter->SetEnabled(false);
    system->StartRoutine(Schedule(), "ColorPaintingSchedule");
    Utility::START_TIME_IN_SECONDS_STEP_4 = engine::Time::RealtimeSinceStartup();
    LevelEvents::LogLevelEnd("step_3", "null", 0,
                             engine::Time::RealtimeSinceStartup() - Utility::START_TIME_IN_SECONDS_STEP_3);
    AnalyticsManager::LogEvent(AnalyticsManager::EventName::ScreenView,
                               {{AnalyticsManager::ParamName::ScreenName, std::string("step_3")}});
}

engine::Routine ColorPaintingState::Schedule() {
    engine::Ref<GameManager> owner(system);
    auto* proxy = target ? target->GetComponent<AnimationControllerProxy>() : nullptr;
    // Without a proxy this stays 0 and the wait below is the bare quarter second.
    float length = 0;
    if (proxy) {
        proxy->SetEnabled(true);
        proxy->Play("TurningToPainting", length, 0);
    }
    co_await engine::Seconds(length + 0.25f);
    // The player may have left the stage during the wait. The manager is tested first, so when it
    // is gone the routine ends before touching any member.
    if (!owner || owner->GetState() != this) co_return;
    if (proxy) proxy->SetEnabled(false);
    if (painter) {
        painter->SetEnabled(true);
        painter->subject = target;
    }
    if (auto* ui = UIManager::Instance()) ui->EnterColorPainting();
}

engine::Color ColorPaintingState::CurrentBrushColor() const {
    // With the default two seconds, 0.5 s of painting gives 0.25, a quarter of the way to the end
    // colour. The clamp covers the moment when the time has run past the end and Update has not
    // yet restarted it.
    return engine::Lerp(startColor, endColor, engine::Clamp01(elapsedTimeLerp / durationLerp));
}

bool ColorPaintingState::IsPointerOverUIObject(engine::Vector2 screen) {
    results.clear();
    engine::EventSystem::RaycastAll(screen, results);
    return !results.empty();
}

void ColorPaintingState::Update() {
    if (TouchUtility::Enabled && TouchUtility::TouchCount() > 0) {
        const engine::Touch touch = TouchUtility::GetTouch(0);
        if (!TouchUtility::TouchedUI(touch.fingerId)) {
            // The sweep jumps back to the first colour rather than fading back. Time is added only
            // while painting, so lifting the finger holds the sweep where it was.
            if (elapsedTimeLerp > durationLerp) elapsedTimeLerp = 0;
            if (markerObj && painter && cam && !IsPointerOverUIObject(touch.position)) {
                painter->color = CurrentBrushColor();
                elapsedTimeLerp += engine::Time::DeltaTime();
                engine::Transform* mt = markerObj->transform();
                const float z = mt->Position().z;
                // The distance along z between camera and marker, so that the touch is projected
                // into the plane the marker already moves in. Its z is then written back exactly,
                // which keeps rounding from letting it drift.
                const float depth = std::fabs(z - cam->transform()->Position().z);
                engine::Vector3 p = cam->ScreenToWorldPoint(engine::Vector3(touch.position, depth));
                p.z = z;
                mt->SetPosition(p);
                // The brush touches above the marker's origin: a marker at y 1 paints at y 3.15.
                painter->Paint(p + engine::Vector3(0, HEAD_BRUSH_OFFSET_Y, 0));
            }
        }
    }
    // The piece turns whether or not it is touched. Scaling by the frame time gives 80 degrees a
    // second, a full turn in 4.5 seconds, at any frame rate.
    if (targetTransform)
        targetTransform->Rotate(engine::Vector3(engine::Time::DeltaTime() * SPIN_DEGREES_PER_SECOND, 0, 0));
}

void ColorPaintingState::ChangePainterColor(engine::Color start, engine::Color end) {
    startColor = start;
    endColor = end;
    if (markerObj) {
        // Out of sight below the piece, at its own depth: the camera stands at
        // z -10, so taking the idle point's z would leave the pen on the
        // camera's plane, clipped away for good (the finger only moves x, y).
        engine::Vector3 idle = idleMarkerPos;
        idle.z = markerObj->transform()->Position().z;
        engine::Tweens::Move(markerObj->transform(), idle, SWAP_SECONDS);
    }
    // The pen shows the colour the next stroke starts with.
    if (markerObj) MarkerInfo::TintMarker(markerObj.Get(), start);
}

void ColorPaintingState::ChangeMarker(const engine::Prefab& newMarker, int newMarkerSize) {
    if (!newMarker || !markerSpawnTransform) return;
    // Markers are told apart by name. Choosing the one in hand returns here, so its brush size is
    // left alone too.
    if (markerObj && markerObj->GetName() == newMarker.name) return;
    isReplacingMarker = true;
    const engine::Quaternion rot = markerSpawnTransform->Rotation();
    // The first marker has nothing to replace: it appears at the spawn point at once, without a
    // swap.
    if (!markerObj) {
        markerObj = newMarker.Instantiate(markerSpawnTransform->Position(), rot);
        MarkerInfo::TintMarker(markerObj.Get(), startColor);
        if (painter) painter->brushSize = static_cast<float>(newMarkerSize);
        isReplacingMarker = false;
        return;
    }
    // The old marker sinks to 10 units below the spawn point, the new one appears there and rises
    // to where the old one stood when the swap began. Each half takes 0.2 seconds.
    const engine::Vector3 spawnPos = markerSpawnTransform->Position() - engine::Vector3(0, SWAP_DROP, 0);
    const engine::Vector3 curPos = markerObj->transform()->Position();
    engine::Ref<GameManager> owner(system);
    engine::Tweens::Move(markerObj->transform(), spawnPos, SWAP_SECONDS)
        ->OnComplete([this, owner, newMarker, newMarkerSize, spawnPos, curPos, rot] {
            if (!owner || owner->GetState() != this) return;
            if (markerObj) engine::Destroy(markerObj.Get());
            engine::GameObject* fresh = newMarker.Instantiate(spawnPos, rot);
            MarkerInfo::TintMarker(fresh, startColor);
            markerObj = fresh;
            if (painter) painter->brushSize = static_cast<float>(newMarkerSize);
            // The flag drops only after the second half, so IsReplacingMarker covers the whole
            // swap.
            engine::Tweens::Move(fresh->transform(), curPos, SWAP_SECONDS)->OnComplete([this, owner] {
                if (owner && owner->GetState() == this) isReplacingMarker = false;
            });
        });
}

// Restores the piece and the marker's place; the colour pair and the progress of the sweep carry
// on.
void ColorPaintingState::Reset() {
    if (target) target->ResetState();
    if (markerObj && markerSpawnTransform) {
        markerObj->transform()->SetPosition(markerSpawnTransform->Position());
        markerObj->transform()->SetRotation(markerSpawnTransform->Rotation());
    }
}

void ColorPaintingState::Exit() {
    if (auto* ui = UIManager::Instance()) ui->ExitColorPainting();
    if (markerObj) {
        // Tweens go first, so that none is left driving a destroyed marker. With the reference
        // emptied, the next ChangeMarker takes the path for a first marker.
        engine::Tweens::Kill(markerObj.Get(), false);
        engine::Destroy(markerObj.Get());
        markerObj.Reset();
    }
}

}  // namespace spindle
