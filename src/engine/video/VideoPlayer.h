#pragma once
// Plays a video clip into a texture, shown by an Image on the same object:
// frames advance in real time at the clip's rate, looping when asked.
// Lifecycle: Update (advances), OnDisable (pauses), OnDestroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

class VideoPlayer : public Component {
public:
    bool isLooping = true;

    // Opens `path` (relative paths are asset paths) and starts at its first frame.
    bool Play(const std::string& path);
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::string& ClipPath() const { return path_; }
    // Frames shown since Play (tests, the gallery).
    int FramesShown() const { return frames_; }
    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const std::string& Error() const { return decoder_.Error(); }

    void Update() override;

private:
    bool ShowNextFrame();
    // A clip stopped is often started again soon (a view hidden under a
    // panel and shown again): loading the libraries costs tens of
    // milliseconds, so they stay until the player goes.
    std::shared_ptr<const void> libraries_;
    VideoDecoder decoder_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Sprite> sprite_;
    std::vector<uint8_t> pixels_;
    std::string path_;
    float clock_ = 0;
    int frames_ = 0;
    bool playing_ = false;
};

}  // namespace engine
