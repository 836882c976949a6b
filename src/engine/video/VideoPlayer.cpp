#include "engine/video/VideoPlayer.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Image.h"

namespace engine {

bool VideoPlayer::Play(const std::string& path) {
    Stop();
    const std::string full = !path.empty() && path[0] == '/' ? path : Paths::Join(Paths::AssetRoot(), path);
    if (!decoder_.Open(full)) {
        std::fprintf(stderr, "video: %s\n", decoder_.Error().c_str());
        return false;
    }
    path_ = path;
    if (!libraries_) libraries_ = VideoDecoder::HoldLibraries();
    if (!texture_ || texture_->Width() != decoder_.Width() || texture_->Height() != decoder_.Height()) {
        texture_ = std::make_shared<Texture2D>(decoder_.Width(), decoder_.Height());
        texture_->SetWrapMode(TextureWrapMode::Clamp);
        sprite_ = Sprite::Create(texture_);
    }
    playing_ = true;
    clock_ = 0;
    frames_ = 0;
    ShowNextFrame();
    if (Image* img = GetComponent<Image>()) img->SetSprite(sprite_);
    return true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    decoder_.Close();
}

bool VideoPlayer::ShowNextFrame() {
    if (!decoder_.NextFrame(pixels_)) {
        if (!isLooping || !decoder_.Rewind() || !decoder_.NextFrame(pixels_)) return false;
    }
    texture_->SetPixels(0, 0, decoder_.Width(), decoder_.Height(), pixels_.data());
    texture_->Apply();
    ++frames_;
    return true;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    // Real time: a clip plays on while the game is paused.
    clock_ += Time::UnscaledDeltaTime();
    const float step = 1.0f / static_cast<float>(decoder_.FrameRate() > 0 ? decoder_.FrameRate() : 25.0);
    bool changed = false;
    while (clock_ >= step && playing_) {
        clock_ -= step;
        if (!ShowNextFrame()) {
            playing_ = false;
            break;
        }
        changed = true;
    }
    if (changed)
        if (Image* img = GetComponent<Image>()) img->SetSprite(sprite_);
}

}  // namespace engine
