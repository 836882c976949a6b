#pragma once
// A customer at the counter: plays the reaction animation and a voice clip on
// each of its animation's voice events.
// Lifecycle: Awake (skeleton), Start (event pairs and listener), OnDestroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class SkeletonAnimation;
struct EventData;
struct SkeletonEvent;
}  // namespace engine

namespace spindle {

class NpcEvaluate : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> badAudioClip1, badAudioClip2, goodAudioClip1, goodAudioClip2, veryGoodAudioClip1,
        veryGoodAudioClip2;
    static constexpr const char* badEventName1 = "bad1";
    static constexpr const char* badEventName2 = "bad2";
    static constexpr const char* goodEventName1 = "good1";
    static constexpr const char* goodEventName2 = "good2";
    static constexpr const char* veryGoodEventName1 = "verygood1";
    static constexpr const char* veryGoodEventName2 = "verygood2";

    // Sets `animation` on track 0, not looping.
    void PlayReaction(const std::string& animation);
    const std::string& LastReaction() const { return lastReaction; }
    engine::SkeletonAnimation* Skeleton() const { return skeleton.Get(); }
    // Plays the clip paired with `event` (the first pair that matches).
    void OnAnimationEvent(const engine::SkeletonEvent& event);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct EventDataWithSound {
        const engine::EventData* eventData = nullptr;
        std::shared_ptr<engine::AudioClip> audioClip;
    };
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::vector<EventDataWithSound> eventDataWithSounds;
    std::string lastReaction;
    uint64_t listener = 0;
};

}  // namespace spindle
