#include "engine/render/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>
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

bool ImageCodec::ReadPngSize(const std::string& path, int& width, int& height) {
    int comp = 0;
    return stbi_info(path.c_str(), &width, &height, &comp) != 0 && width > 0 && height > 0;
}

namespace {

// Source texels under each output texel of a reduction from `from` to `to`
// texels, with the share of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * step, b = std::min((i + 1) * step, static_cast<double>(from));
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(a);
        for (int k = s.first; k < from && k < b; ++k)
            s.weights.push_back(
                static_cast<float>((std::min(b, k + 1.0) - std::max(a, static_cast<double>(k))) / step));
    }
    return spans;
}

}  // namespace

ImageData ImageCodec::Reduce(const ImageData& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0 || (width >= image.width && height >= image.height)) return image;
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    const std::vector<Span> xs = Spans(image.width, width), ys = Spans(image.height, height);
    ImageData out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    // Row by row: each output row sums the source rows under it, each reduced
    // across first; colours premultiplied while summed.
    std::vector<float> acc(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        const Span& sy = ys[static_cast<size_t>(y)];
        for (size_t j = 0; j < sy.weights.size(); ++j) {
            const int srcY = sy.first + static_cast<int>(j);
            for (int x = 0; x < width; ++x) {
                const Span& sx = xs[static_cast<size_t>(x)];
                float p[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < sx.weights.size(); ++i) {
                    const uint8_t* t = image.At(sx.first + static_cast<int>(i), srcY);
                    const float wa = sx.weights[i] * t[3];
                    p[0] += wa * t[0], p[1] += wa * t[1], p[2] += wa * t[2], p[3] += wa;
                }
                for (int c = 0; c < 4; ++c) acc[static_cast<size_t>(x) * 4 + c] += sy.weights[j] * p[c];
            }
        }
        for (int x = 0; x < width; ++x) {
            const float* a = &acc[static_cast<size_t>(x) * 4];
            uint8_t* o = out.At(x, y);
            for (int c = 0; c < 3; ++c)
                o[c] = a[3] > 0 ? static_cast<uint8_t>(std::clamp(std::lround(a[c] / a[3]), 0L, 255L)) : 0;
            o[3] = static_cast<uint8_t>(std::clamp(std::lround(a[3]), 0L, 255L));
        }
    }
    return out;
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
