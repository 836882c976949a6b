#pragma once
// Size of the screen (the window's drawable, or the headless surface) in
// pixels; the frame renderer updates it from the platform every frame.
namespace engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    // Engine and tests: the drawable size.
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

private:
    static inline int width_ = 1080, height_ = 1920;
};

}  // namespace engine
