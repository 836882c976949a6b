/*
 * Converts between bottom-up RGBA8 arrays and PNG bytes through stb, flipping the rows once in
 * each direction. The encoders meet in the raw-pointer overload, and the file helpers wrap the
 * in-memory encode and decode. Failure comes back as an empty vector, false or nullopt.
 */
#include "engine/render/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Swaps rows pairwise in place: with height 5, rows 0 and 1 trade with 4 and 3, and row 2 stays.
void FlipRows(uint8_t* data, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(data + y * row, data + (y + 1) * row, data + static_cast<size_t>(height - 1 - y) * row);
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

// `rgba` must hold width * height * 4 bytes, as a bare pointer's length cannot be checked. A copy
// is flipped, so the caller's pixels stay as they were.
std::vector<uint8_t> ImageCodec::EncodePng(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) return out;
    std::vector<uint8_t> topDown(rgba, rgba + static_cast<size_t>(width) * height * 4);
    FlipRows(topDown.data(), width, height);
    if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, topDown.data(), width * 4)) out.clear();
    return out;
}

std::vector<uint8_t> ImageCodec::EncodePng(const ImageData& image) {
    // Clamping negative sizes to 0 keeps the product from wrapping to a huge size_t; the pointer
    // overload then rejects them. A 2x3 image needs 24 bytes.
    if (image.rgba.size() < static_cast<size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4) return {};
    return EncodePng(image.width, image.height, image.rgba.data());
}

std::optional<ImageData> ImageCodec::DecodePng(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0 || size > static_cast<size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, comp = 0;
    // The final 4 forces four channels whatever the file holds, which the copy below relies on;
    // `comp` goes unused.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &comp, 4);
    if (!pixels) return std::nullopt;
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    FlipRows(img.rgba.data(), w, h);
    return img;
}

bool ImageCodec::WritePngFile(const std::string& path, const ImageData& image) {
    const auto png = EncodePng(image);
    // Encoding comes before the open, so a failed encode leaves an existing file untouched.
    if (png.empty()) return false;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(f);
}

std::optional<ImageData> ImageCodec::ReadPngFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

}  // namespace engine
