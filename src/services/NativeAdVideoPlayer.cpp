#include "services/NativeAdVideoPlayer.h"

#include "engine/core/Random.h"
#include "engine/video/VideoPlayer.h"

namespace spindle {

const MarketingVideoData* NativeAdVideoPlayer::GetRandomMarkingVideoData() const {
    if (marketingVideoDataList.empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(marketingVideoDataList.size()));
    return &marketingVideoDataList[static_cast<size_t>(i)];
}

void NativeAdVideoPlayer::PlayVideoClip(const std::string& clip) {
    if (engine::VideoPlayer* v = videoPlayer.Get()) {
        v->isLooping = true;
        v->Play(clip);
    }
}

void NativeAdVideoPlayer::StopVideo() {
    if (engine::VideoPlayer* v = videoPlayer.Get(); v && v->IsPlaying()) v->Stop();
}

bool NativeAdVideoPlayer::IsPlaying() const { return videoPlayer && videoPlayer->IsPlaying(); }

}  // namespace spindle
