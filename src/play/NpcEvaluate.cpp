#include "play/NpcEvaluate.h"

#include "ui/AudioManager.h"

namespace spindle {

void NpcEvaluate::Awake() {}

void NpcEvaluate::Start() {
    eventDataWithSounds = {{badEventName1, badAudioClip1},           {badEventName2, badAudioClip2},
                           {goodEventName1, goodAudioClip1},         {goodEventName2, goodAudioClip2},
                           {veryGoodEventName1, veryGoodAudioClip1}, {veryGoodEventName2, veryGoodAudioClip2}};
}

std::shared_ptr<engine::AudioClip> NpcEvaluate::ClipForEvent(const std::string& eventName) const {
    for (const auto& e : eventDataWithSounds)
        if (e.eventName == eventName && e.audioClip) return e.audioClip;
    return nullptr;
}

void NpcEvaluate::PlayReaction(const std::string& animation) { lastReaction = animation; }

void NpcEvaluate::OnAnimationEvent(const std::string& eventName) {
    // The first pair for this event plays; a missing clip stays silent.
    for (const auto& e : eventDataWithSounds) {
        if (e.eventName != eventName || !e.audioClip) continue;
        if (auto* audio = AudioManager::Instance()) audio->PlaySound(e.audioClip, 0.4f);
        return;
    }
}

}  // namespace spindle
