#pragma once
// Plays skeleton animations on numbered tracks. Each track has a current
// entry and a queue; higher tracks are applied over lower ones (no blending:
// a later track's timelines replace the earlier ones' for the bones they key).
// Listeners hear starts, events, loop completions and ends; a listener may
// set or clear animations, and the entry it was handed stays valid until the
// update returns.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

// An animation event as it fires.
struct SkeletonEvent {
    const EventData* data = nullptr;  // the definition (compare with SkeletonData::FindEvent)
    float time = 0;                   // in the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const EventData* Data() const { return data; }
    const std::string& Name() const { return data->name; }
};

class TrackEntry {
public:
    const SkeletonAnimationData* Animation() const { return animation_; }
    const std::string& AnimationName() const { return animation_->name; }
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Speed of this entry (multiplies the state's time scale).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Seconds played (counts on past the end and across loops).
    float TrackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t < 0 ? 0 : t; }
    // Seconds left to wait before it starts.
    float Delay() const { return delay_; }
    // Time within the animation: wrapped for loops, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that reached its end, or a loop that went round once.
    bool IsComplete() const;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1;
    float trackTime_ = 0;
    float delay_ = 0;
    bool started_ = false;
    bool firstUpdate_ = true;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's entry (and drops its queue); nullptr, and nothing
    // changes, when there is no such animation.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry. delay > 0: seconds of the previous
    // entry's time before it starts; delay <= 0: the end of the previous entry
    // (of the loop it is playing, for a looping one) plus delay. On an empty
    // track it starts after `delay` seconds.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Advances every track by dt seconds, firing listeners in time order.
    void Update(float dt);
    // Poses the skeleton: setup pose, then each track's current animation.
    void Apply(Skeleton& skeleton) const;

    engine::Event<TrackEntry&> OnStart;
    engine::Event<TrackEntry&, const SkeletonEvent&> OnEvent;
    // Each time an entry reaches its end (every loop, for looping ones).
    engine::Event<TrackEntry&> OnComplete;
    // When an entry is replaced, cleared or followed by its queued successor.
    engine::Event<TrackEntry&> OnEnd;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    std::unique_ptr<TrackEntry> MakeEntry(int track, const SkeletonAnimationData* a, bool loop) const;
    Track& TrackAt(int track);
    void Retire(std::unique_ptr<TrackEntry> e);
    void UpdateTrack(size_t track, float dt, int depth);
    // Fires the entry's events and completions between two times; false when
    // a listener replaced the entry.
    bool FireBetween(TrackEntry& e, float from, float to, bool includeFrom);
    bool StillCurrent(const TrackEntry& e) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    // Entries taken off a track during an update die after it.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    int updating_ = 0;
};

}  // namespace engine
