#pragma once
// Decodes a video file frame by frame into RGBA pixels (FFmpeg's libavformat,
// libavcodec and libswscale, loaded while any decoder has a clip open). Rows
// come bottom first, as textures take them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the first video stream of `path`; false (with Error()) when it cannot.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    double FrameRate() const { return frameRate_; }
    const std::string& Error() const { return error_; }

    // Decodes the next frame into `rgba` (Width x Height x 4); false at the end.
    bool NextFrame(std::vector<uint8_t>& rgba);
    // Back to the first frame.
    bool Rewind();

    // Keeps FFmpeg's libraries loaded while the handle lives (otherwise they
    // come and go with the open clips); empty when they cannot be loaded.
    static std::shared_ptr<const void> HoldLibraries();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0, height_ = 0;
    double frameRate_ = 0;
    std::string error_;
};

}  // namespace engine
