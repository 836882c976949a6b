/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a queue of
 * successors, and poses a skeleton from them. Update advances time, fires start, event, complete
 * and end callbacks, and promotes queued entries; Apply then writes the pose for the times
 * reached. Callbacks may replace or clear tracks while Update is running, so replaced entries are
 * parked in retired_ until the outermost Update ends, and the code checks that an entry is still
 * current after each callback it fires for it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

float TrackEntry::AnimationTime() const {
    const float d = animation_ ? animation_->duration : 0;
    if (d <= 0) return 0;
    // With a duration of 2 and a track time of 5, a loop samples at 1, while a single play holds
    // its last pose at 2.
    return loop_ ? std::fmod(trackTime_, d) : std::min(trackTime_, d);
}

// For a looping entry this turns true after the first pass and stays true as long as track time
// does not run back.
bool TrackEntry::IsComplete() const { return started_ && trackTime_ >= (animation_ ? animation_->duration : 0); }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::TrackAt(int track) {
    const size_t i = static_cast<size_t>(std::max(0, track));
    if (i >= tracks_.size()) tracks_.resize(i + 1);
    return tracks_[i];
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(int track, const SkeletonAnimationData* a, bool loop) const {
    auto e = std::make_unique<TrackEntry>();
    e->animation_ = a;
    // Clamped just as in TrackAt, so that StillCurrent looks the entry up on the track that really
    // holds it.
    e->track_ = std::max(0, track);
    e->loop_ = loop;
    return e;
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> e) {
    if (!e) return;
    TrackEntry& ref = *e;
    // Parked before OnEnd fires, so the entry outlives the callback and any UpdateTrack call still
    // using it. An entry that never started gets no OnEnd.
    retired_.push_back(std::move(e));
    if (ref.started_) OnEnd.Invoke(ref);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        std::fprintf(stderr, "skeleton %s: no animation %s\n", data_ ? data_->Name().c_str() : "?", name.c_str());
        return nullptr;
    }
    Track& t = TrackAt(track);
    auto old = std::move(t.current);
    auto queue = std::move(t.queue);
    t.queue.clear();
    // The new entry is in place before the old one's OnEnd fires, so a listener asking for the
    // current entry sees the new one. An unknown name has already returned, leaving the track as
    // it was.
    t.current = MakeEntry(track, a, loop);
    TrackEntry* fresh = t.current.get();
    for (auto& q : queue) retired_.push_back(std::move(q));
    Retire(std::move(old));
    return fresh;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        std::fprintf(stderr, "skeleton %s: no animation %s\n", data_ ? data_->Name().c_str() : "?", name.c_str());
        return nullptr;
    }
    Track& t = TrackAt(track);
    auto e = MakeEntry(track, a, loop);
    TrackEntry* raw = e.get();
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        e->delay_ = std::max(0.0f, delay);
        t.current = std::move(e);
        return raw;
    }
    // Queued entries keep their start as a time of the entry before them. With
    // no positive delay that is the end of the pass the entry before is in (its
    // first pass if it has not started), so a loop is never cut off mid-way.
    float end = last->animation_->duration;
    // For a looping animation of 2 seconds at track time 5, end is (2 + 1) * 2 = 6; a delay of
    // -0.5 then starts the next entry at 5.5.
    if (last->loop_ && end > 0) end *= std::floor(last->trackTime_ / end) + 1;
    e->delay_ = delay > 0 ? delay : std::max(0.0f, end + delay);
    t.queue.push_back(std::move(e));
    return raw;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    for (auto& q : t.queue) retired_.push_back(std::move(q));
    t.queue.clear();
    // The track is already empty when OnEnd fires, so an animation that a listener starts there is
    // kept.
    Retire(std::move(t.current));
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

bool AnimationState::StillCurrent(const TrackEntry& e) const { return GetCurrent(e.track_) == &e; }

// Fires the events and completions that lie after from and up to to. The entry's first update also
// includes from, or keys at time 0 would be missed. Returns false once a callback has made the
// entry no longer current, and the caller must then stop working on it.
bool AnimationState::FireBetween(TrackEntry& e, float from, float to, bool includeFrom) {
    const SkeletonAnimationData& a = *e.animation_;
    const float d = a.duration;
    auto inRange = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    auto fire = [&](const EventKey& k) {
        SkeletonEvent ev{k.data, k.time, k.intValue, k.floatValue, k.stringValue};
        OnEvent.Invoke(e, ev);
        return StillCurrent(e);
    };
    if (!e.loop_ || d <= 0) {
        for (const EventKey& k : a.events)
            if (inRange(k.time) && !fire(k)) return false;
        // The second test lets an animation of zero length complete on its first update.
        if (inRange(d) || (d <= 0 && includeFrom)) {
            OnComplete.Invoke(e);
            return StillCurrent(e);
        }
        return true;
    }
    // Looping: walk each pass of the animation that [from, to] touches, in order.
    const auto firstLoop = static_cast<long>(std::floor(std::max(0.0f, from) / d));
    // For d = 2, moving from 1.5 to 4.5 visits passes 0 to 2 and completes at 2 and 4. The cap
    // limits one call to 1001 passes.
    const auto lastLoop = std::min(static_cast<long>(std::floor(to / d)), firstLoop + 1000);
    for (long loop = firstLoop; loop <= lastLoop; ++loop) {
        const float base = static_cast<float>(loop) * d;
        for (const EventKey& k : a.events)
            if (inRange(base + k.time) && !fire(k)) return false;
        if (inRange(base + d)) {
            OnComplete.Invoke(e);
            if (!StillCurrent(e)) return false;
        }
    }
    return true;
}

void AnimationState::UpdateTrack(size_t track, float dt, int depth) {
    TrackEntry* e = tracks_[track].current.get();
    // The depth limit stops a chain of very short queued entries from recursing without end within
    // one update.
    if (!e || depth > 8) return;
    float step = dt * e->timeScale_;
    // A current entry waits out its delay here, and only the excess plays: a delay of 0.1 and a
    // step of 0.3 leave 0.2.
    if (e->delay_ > 0) {
        e->delay_ -= step;
        if (e->delay_ > 0) return;
        step = -e->delay_;
        e->delay_ = 0;
    }
    if (!e->started_) {
        e->started_ = true;
        OnStart.Invoke(*e);
        if (!StillCurrent(*e)) return;
    }
    const float from = e->trackTime_;
    e->trackTime_ += step;
    const bool first = std::exchange(e->firstUpdate_, false);
    if (!FireBetween(*e, from, e->trackTime_, first)) return;

    // Looked up only now, because the callbacks above may have added tracks and resized the
    // container.
    Track& t = tracks_[track];
    if (t.queue.empty()) return;
    TrackEntry& next = *t.queue.front();
    if (e->trackTime_ < next.delay_) return;
    // The successor takes over; time past its start point plays on in it.
    const float over = e->timeScale_ > 0 ? (e->trackTime_ - next.delay_) / e->timeScale_ : 0.0f;
    // The delay was a time on the previous entry; left in place, it would be waited out a second
    // time.
    next.delay_ = 0;
    auto old = std::move(t.current);
    t.current = std::move(t.queue.front());
    t.queue.pop_front();
    Retire(std::move(old));
    UpdateTrack(track, over, depth + 1);
}

void AnimationState::Update(float dt) {
    ++updating_;
    const float scaled = std::max(0.0f, dt) * timeScale_;
    for (size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(i, scaled, 0);
    // Only the outermost call frees retired entries, since a callback may itself call Update while
    // outer frames still hold them.
    if (--updating_ == 0) retired_.clear();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Starting from the setup pose resets whatever no timeline drives. Tracks are then applied in
    // index order, so a higher track overwrites a lower one on the values both animate.
    skeleton.SetToSetupPose();
    const auto& setup = skeleton.Data().Bones();
    auto& bones = skeleton.Bones();
    auto& slots = skeleton.Slots();
    for (const Track& track : tracks_) {
        const TrackEntry* e = track.current.get();
        if (!e || !e->started_ || e->animation_ == nullptr) continue;
        const float t = e->AnimationTime();
        for (const BoneTimeline& tl : e->animation_->timelines) {
            if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= bones.size()) continue;
            const size_t b = static_cast<size_t>(tl.bone);
            const BoneData& s = setup[b];
            BonePose& p = bones[b];
            // Rotation and position keys are offsets added to the setup pose, while scale and
            // alpha keys multiply it: a setup scale of 2 with a key of 0.5 gives 1.
            if (!tl.rotate.Empty()) p.rotation = s.rotation + tl.rotate.Evaluate(t);
            if (!tl.x.Empty()) p.position.x = s.position.x + tl.x.Evaluate(t);
            if (!tl.y.Empty()) p.position.y = s.position.y + tl.y.Evaluate(t);
            if (!tl.scaleX.Empty()) p.scale.x = s.scale.x * tl.scaleX.Evaluate(t);
            if (!tl.scaleY.Empty()) p.scale.y = s.scale.y * tl.scaleY.Evaluate(t);
            if (!tl.alpha.Empty()) slots[b].color.a = s.color.a * tl.alpha.Evaluate(t);
            // The last attachment key at or before t; before the first key the setup picture shows.
            for (const auto& [time, key] : tl.attachment) {
                if (time > t) break;
                slots[b].attachment = key;
            }
        }
    }
}

}  // namespace engine
