#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <dlfcn.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

namespace engine {

namespace {

// FFmpeg's libraries bring some ninety more with them (every codec, muxer and
// network protocol the system's build has), about 20 MB resident, for a clip
// the home screen shows now and then. They are loaded while a clip is open and
// let go when the last one closes, so the lathe never carries them.
#define SPINDLE_FFMPEG_FUNCTIONS(X)  \
    X(av_find_input_format)          \
    X(avformat_open_input)           \
    X(avformat_find_stream_info)     \
    X(avformat_close_input)          \
    X(av_find_best_stream)           \
    X(av_read_frame)                 \
    X(av_seek_frame)                 \
    X(avcodec_alloc_context3)        \
    X(avcodec_parameters_to_context) \
    X(avcodec_open2)                 \
    X(avcodec_free_context)          \
    X(avcodec_flush_buffers)         \
    X(avcodec_send_packet)           \
    X(avcodec_receive_frame)         \
    X(av_packet_alloc)               \
    X(av_packet_free)                \
    X(av_packet_unref)               \
    X(av_frame_alloc)                \
    X(av_frame_free)                 \
    X(av_frame_unref)                \
    X(sws_getContext)                \
    X(sws_scale)                     \
    X(sws_freeContext)

class Codecs {
public:
#define SPINDLE_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    SPINDLE_FFMPEG_FUNCTIONS(SPINDLE_FFMPEG_POINTER)
#undef SPINDLE_FFMPEG_POINTER

    // The loaded libraries, shared by every open clip; nullptr (with `error`) when they cannot be loaded.
    static std::shared_ptr<const Codecs> Acquire(std::string& error) {
        static std::mutex mutex;
        static std::weak_ptr<const Codecs> current;
        const std::lock_guard lock(mutex);
        if (auto held = current.lock()) return held;
        auto codecs = std::shared_ptr<Codecs>(new Codecs);
        if (!codecs->Load(error)) return nullptr;
        current = codecs;
        return codecs;
    }

    ~Codecs() {
        for (int i = kLibraries - 1; i >= 0; --i)
            if (handles_[i]) dlclose(handles_[i]);
    }

private:
    Codecs() = default;

    bool Load(std::string& error) {
        for (int i = 0; i < kLibraries; ++i) {
            handles_[i] = dlopen(kNames[i], kLoadFlags);
            if (!handles_[i]) {
                const char* why = dlerror();
                error = std::string("cannot load ") + kNames[i] + (why ? std::string(": ") + why : "");
                return false;
            }
        }
#define SPINDLE_FFMPEG_RESOLVE(name)                                   \
    name = reinterpret_cast<decltype(name)>(Find(#name));              \
    if (!name) {                                                       \
        error = std::string("no ") + #name + " in FFmpeg's libraries"; \
        return false;                                                  \
    }
        SPINDLE_FFMPEG_FUNCTIONS(SPINDLE_FFMPEG_RESOLVE)
#undef SPINDLE_FFMPEG_RESOLVE
        return true;
    }

    void* Find(const char* name) const {
        for (void* h : handles_)
            if (void* f = dlsym(h, name)) return f;
        return nullptr;
    }

#if defined(SPINDLE_KEEP_LOADED_LIBRARIES)
    static constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#else
    static constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL;
#endif
    // The versions the game was built against: their functions' signatures are the headers'.
    static constexpr int kLibraries = 4;
    static constexpr const char* kNames[kLibraries] = {
        "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
        "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
        "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
        "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    };
    void* handles_[kLibraries] = {};
};

#undef SPINDLE_FFMPEG_FUNCTIONS

// The demuxer a file's extension names, so opening it does not run every
// demuxer's probe (each probe brings its code into memory); nullptr: probe.
const AVInputFormat* FormatByExtension(const Codecs& ff, const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    if (ext.empty()) return nullptr;
    ext.erase(0, 1);  // the dot
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "mp4" || ext == "m4v" || ext == "mov") return ff.av_find_input_format("mp4");
    if (ext == "webm" || ext == "mkv") return ff.av_find_input_format("matroska");
    return nullptr;
}

}  // namespace

struct VideoDecoder::Impl {
    // First, so the libraries outlive everything below that they free.
    std::shared_ptr<const Codecs> ff;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    bool draining = false;
    std::vector<uint8_t> topDown;

    ~Impl() {
        if (!ff) return;
        ff->sws_freeContext(scale);
        ff->av_frame_free(&frame);
        ff->av_packet_free(&packet);
        ff->avcodec_free_context(&codec);
        ff->avformat_close_input(&format);
    }
};

std::shared_ptr<const void> VideoDecoder::HoldLibraries() {
    std::string why;
    return Codecs::Acquire(why);
}

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::Close() {
    impl_.reset();
    width_ = height_ = 0;
    frameRate_ = 0;
}

bool VideoDecoder::IsOpen() const { return impl_ != nullptr; }

bool VideoDecoder::Open(const std::string& path) {
    Close();
    auto impl = std::make_unique<Impl>();
    auto fail = [&](const char* what) {
        error_ = path + ": " + what;
        return false;
    };
    std::string why;
    impl->ff = Codecs::Acquire(why);
    if (!impl->ff) return fail(why.c_str());
    const Codecs& ff = *impl->ff;
    // A file whose contents do not match its extension is probed after all.
    const AVInputFormat* named = FormatByExtension(ff, path);
    if (ff.avformat_open_input(&impl->format, path.c_str(), named, nullptr) < 0 &&
        (!named || ff.avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr) < 0))
        return fail("cannot open");
    if (ff.avformat_find_stream_info(impl->format, nullptr) < 0) return fail("no stream information");
    const AVCodec* decoder = nullptr;
    impl->stream = ff.av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) return fail("no video stream");
    AVStream* st = impl->format->streams[impl->stream];
    impl->codec = ff.avcodec_alloc_context3(decoder);
    if (!impl->codec || ff.avcodec_parameters_to_context(impl->codec, st->codecpar) < 0) return fail("bad parameters");
    if (ff.avcodec_open2(impl->codec, decoder, nullptr) < 0) return fail("cannot open the decoder");
    // A clip larger than a phone screen is refused rather than decoded.
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 4096 || impl->codec->height > 4096)
        return fail("unsupported frame size");
    impl->scale = ff.sws_getContext(impl->codec->width, impl->codec->height, impl->codec->pix_fmt, impl->codec->width,
                                    impl->codec->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    impl->frame = ff.av_frame_alloc();
    impl->packet = ff.av_packet_alloc();
    if (!impl->scale || !impl->frame || !impl->packet) return fail("out of memory");
    width_ = impl->codec->width;
    height_ = impl->codec->height;
    const AVRational r = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    frameRate_ = r.num > 0 && r.den > 0 ? av_q2d(r) : 25.0;
    impl_ = std::move(impl);
    error_.clear();
    return true;
}

bool VideoDecoder::Rewind() {
    if (!impl_) return false;
    const Codecs& ff = *impl_->ff;
    if (ff.av_seek_frame(impl_->format, impl_->stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    ff.avcodec_flush_buffers(impl_->codec);
    impl_->draining = false;
    return true;
}

bool VideoDecoder::NextFrame(std::vector<uint8_t>& rgba) {
    if (!impl_) return false;
    Impl& d = *impl_;
    const Codecs& ff = *d.ff;
    while (true) {
        const int got = ff.avcodec_receive_frame(d.codec, d.frame);
        if (got == 0) break;
        if (got == AVERROR_EOF) return false;
        if (got != AVERROR(EAGAIN)) return false;
        if (d.draining) return false;
        // The decoder wants more input.
        int read;
        while ((read = ff.av_read_frame(d.format, d.packet)) >= 0 && d.packet->stream_index != d.stream)
            ff.av_packet_unref(d.packet);
        if (read < 0) {
            d.draining = true;
            ff.avcodec_send_packet(d.codec, nullptr);
        } else {
            ff.avcodec_send_packet(d.codec, d.packet);
            ff.av_packet_unref(d.packet);
        }
    }
    const size_t stride = static_cast<size_t>(width_) * 4;
    d.topDown.resize(stride * height_);
    uint8_t* dst[4] = {d.topDown.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(stride), 0, 0, 0};
    ff.sws_scale(d.scale, d.frame->data, d.frame->linesize, 0, height_, dst, dstStride);
    ff.av_frame_unref(d.frame);
    rgba.resize(d.topDown.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + stride * (height_ - 1 - y), d.topDown.data() + stride * y, stride);
    return true;
}

}  // namespace engine
