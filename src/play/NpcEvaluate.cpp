/*
 * Turns a skeleton's animation events into voice clips. Start looks up the six event names once
 * and subscribes to the animation state; PlayReaction then starts an animation, whose events come
 * back through that listener to OnAnimationEvent. Without a skeleton nothing is subscribed or
 * played, though the reaction's name is still recorded.
 */
#include "play/NpcEvaluate.h"

#include "engine/anim/SkeletonAnimation.h"
#include "ui/AudioManager.h"

namespace spindle {

void NpcEvaluate::Awake() { skeleton = GetComponent<engine::SkeletonAnimation>(); }

void NpcEvaluate::Start() {
    if (!skeleton || !skeleton->HasSkeleton()) return;
    const auto& data = skeleton->Data();
    // A pair without a clip, or for an event the skeleton lacks, stays silent.
    auto pair = [&](const char* name, const std::shared_ptr<engine::AudioClip>& clip) {
        eventDataWithSounds.push_back({clip ? data->FindEvent(name) : nullptr, clip});
    };
    pair(badEventName1, badAudioClip1);
    pair(badEventName2, badAudioClip2);
    pair(goodEventName1, goodAudioClip1);
    pair(goodEventName2, goodAudioClip2);
    pair(veryGoodEventName1, veryGoodAudioClip1);
    pair(veryGoodEventName2, veryGoodAudioClip2);
    // The listener holds a Ref and tests it, so an event that arrives after this component is gone
    // is dropped.
    engine::Ref<NpcEvaluate> self(this);
    listener = skeleton->State().OnEvent.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& e) {
        if (auto* s = self.Get()) s->OnAnimationEvent(e);
    });
}

void NpcEvaluate::OnDestroy() {
    if (skeleton && skeleton->HasSkeleton() && listener) skeleton->State().OnEvent.Remove(listener);
}

void NpcEvaluate::PlayReaction(const std::string& animation) {
    lastReaction = animation;
    if (skeleton && skeleton->HasSkeleton()) skeleton->State().SetAnimation(0, animation, false);
}

void NpcEvaluate::OnAnimationEvent(const engine::SkeletonEvent& event) {
    for (const auto& e : eventDataWithSounds) {
        // Events match by the address of their data, not by name. Null entries are skipped first,
        // so they can't match an event without data.
        if (!e.eventData || e.eventData != event.Data()) continue;
        if (auto* audio = AudioManager::Instance()) audio->PlaySound(e.audioClip, 0.4f);
        return;
    }
}

}  // namespace spindle
