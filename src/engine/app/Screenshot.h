#pragma once
// Reads the current frame back from GL and writes it as a PNG.
#include <string>

namespace engine {

class Screenshot {
public:
    // Reads the default framebuffer (w x h) now and writes `path`; false on failure.
    static bool CaptureFramebuffer(int width, int height, const std::string& path);
    // Writes top-row-first RGBA8 pixels as a PNG.
    static bool WritePng(const std::string& path, int width, int height, const unsigned char* rgbaTopDown);
};

}  // namespace engine
