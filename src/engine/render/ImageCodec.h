#pragma once
// PNG encoding and decoding of RGBA8 images.
//
// Pixel orientation, everywhere in the engine: CPU pixel arrays hold rows
// bottom first (row 0 is v = 0, the bottom of the picture), as GL textures,
// render targets and read-back do. Image files hold rows top first, so the
// codec flips on the way in and out. Nothing else flips rows anywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Straight (not premultiplied) RGBA8, rows bottom first. (engine::Image is the UI widget.)
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return width <= 0 || height <= 0; }
    // Texel (x, y) with y counted from the bottom row.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class ImageCodec {
public:
    // PNG bytes of `image`; empty on failure.
    static std::vector<uint8_t> EncodePng(const ImageData& image);
    static std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgbaBottomUp);
    // Any PNG (or other stb-readable) bytes to RGBA8; nothing when they do not decode.
    static std::optional<ImageData> DecodePng(const uint8_t* bytes, size_t size);
    static std::optional<ImageData> DecodePng(const std::vector<uint8_t>& bytes) {
        return DecodePng(bytes.data(), bytes.size());
    }
    // File helpers; the write creates the parent folder and replaces the file.
    static bool WritePngFile(const std::string& path, const ImageData& image);
    static std::optional<ImageData> ReadPngFile(const std::string& path);
    // The image's width and height from the file's header, without decoding it.
    static bool ReadPngSize(const std::string& path, int& width, int& height);
    // Scaled down to width x height, each texel the mean of the area it covers
    // (colour weighted by alpha, so clear texels add no dark fringe; fully clear
    // texels come out black). Sizes larger than the image's are kept as they are.
    static ImageData Reduce(const ImageData& image, int width, int height);
};

}  // namespace engine
