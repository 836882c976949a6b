#include "engine/app/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/render/FrameRenderer.h"

namespace engine {

bool Screenshot::WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    const auto parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // The error_code overload does not throw; if the folder cannot be made, the write below fails
    // and returns false.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

bool Screenshot::CaptureFramebuffer(int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) return false;
    // An idle frame was not drawn and the back buffer holds nothing defined: draw it.
    FrameRenderer::EnsureDrawn();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom. The frame is opaque.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return WritePng(path, width, height, flipped.data());
}

}  // namespace engine
