#pragma once
// A customer at the counter: plays the reaction animation and a voice clip on
// each of its animation's voice events.
// Lifecycle: Awake (skeleton), Start (event pairs).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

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
    // The voice clip for an event name, or null when none is set.
    std::shared_ptr<engine::AudioClip> ClipForEvent(const std::string& eventName) const;
    const std::string& LastReaction() const { return lastReaction; }

    void Awake() override;
    void Start() override;

private:
    struct EventDataWithSound {
        std::string eventName;
        std::shared_ptr<engine::AudioClip> audioClip;
    };
    void OnAnimationEvent(const std::string& eventName);
    std::vector<EventDataWithSound> eventDataWithSounds;
    std::string lastReaction;
};

}  // namespace spindle
