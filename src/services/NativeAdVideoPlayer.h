#pragma once
// Plays the placeholder's promotional clips on the view's video image.
// Lifecycle: none of its own (the video player on the image does the playing).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/MarketingVideoData.h"

namespace engine {
class VideoPlayer;
}

namespace spindle {

class NativeAdVideoPlayer : public engine::Component {
public:
    // Scene data.
    std::vector<MarketingVideoData> marketingVideoDataList;
    engine::Ref<engine::VideoPlayer> videoPlayer;

    // A uniformly random entry of the list (the list is expected to hold one at least).
    const MarketingVideoData* GetRandomMarkingVideoData() const;
    void PlayVideoClip(const std::string& clip);
    // Stops only a clip that is playing.
    void StopVideo();
    bool IsPlaying() const;
};

}  // namespace spindle
