/*
 * Keeps one registered manager, whose Load copies the chosen pattern to a static field for the
 * level.
 */
#include "play/LevelManager.h"

#include "engine/core/GameObject.h"
#include "lathe/PatternController.h"
#include "lathe/PatternShape.h"

namespace spindle {

LevelManager* LevelManager::Instance() {
    if (instance_) return instance_;
    // Returned without registering it; only Awake sets instance_.
    if (auto* found = engine::GameObject::FindObjectOfType<LevelManager>(true)) return found;
    engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    return instance_;
}

void LevelManager::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

// A duplicate rejected in Awake leaves the winner registered.
void LevelManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void LevelManager::Load() {
    // With no pattern controller, Current keeps its previous value.
    if (auto* pc = PatternController::Instance()) PatternShape::Current = pc->CurPatternShape();
}

}  // namespace spindle
