#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

namespace engine {

namespace {

// The demuxer a file's extension names, so opening it does not run every
// demuxer's probe (each probe brings its code into memory); nullptr: probe.
const AVInputFormat* FormatByExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    if (ext.empty()) return nullptr;
    ext.erase(0, 1);  // the dot
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "mp4" || ext == "m4v" || ext == "mov") return av_find_input_format("mp4");
    if (ext == "webm" || ext == "mkv") return av_find_input_format("matroska");
    return nullptr;
}

}  // namespace

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    bool draining = false;
    std::vector<uint8_t> topDown;

    ~Impl() {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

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
    // A file whose contents do not match its extension is probed after all.
    const AVInputFormat* named = FormatByExtension(path);
    if (avformat_open_input(&impl->format, path.c_str(), named, nullptr) < 0 &&
        (!named || avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr) < 0))
        return fail("cannot open");
    if (avformat_find_stream_info(impl->format, nullptr) < 0) return fail("no stream information");
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) return fail("no video stream");
    AVStream* st = impl->format->streams[impl->stream];
    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, st->codecpar) < 0) return fail("bad parameters");
    if (avcodec_open2(impl->codec, decoder, nullptr) < 0) return fail("cannot open the decoder");
    // A clip larger than a phone screen is refused rather than decoded.
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 4096 || impl->codec->height > 4096)
        return fail("unsupported frame size");
    impl->scale = sws_getContext(impl->codec->width, impl->codec->height, impl->codec->pix_fmt, impl->codec->width,
                                 impl->codec->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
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
    if (av_seek_frame(impl_->format, impl_->stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(impl_->codec);
    impl_->draining = false;
    return true;
}

bool VideoDecoder::NextFrame(std::vector<uint8_t>& rgba) {
    if (!impl_) return false;
    Impl& d = *impl_;
    while (true) {
        const int got = avcodec_receive_frame(d.codec, d.frame);
        if (got == 0) break;
        if (got == AVERROR_EOF) return false;
        if (got != AVERROR(EAGAIN)) return false;
        if (d.draining) return false;
        // The decoder wants more input.
        int read;
        while ((read = av_read_frame(d.format, d.packet)) >= 0 && d.packet->stream_index != d.stream)
            av_packet_unref(d.packet);
        if (read < 0) {
            d.draining = true;
            avcodec_send_packet(d.codec, nullptr);
        } else {
            avcodec_send_packet(d.codec, d.packet);
            av_packet_unref(d.packet);
        }
    }
    const size_t stride = static_cast<size_t>(width_) * 4;
    d.topDown.resize(stride * height_);
    uint8_t* dst[4] = {d.topDown.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(stride), 0, 0, 0};
    sws_scale(d.scale, d.frame->data, d.frame->linesize, 0, height_, dst, dstStride);
    av_frame_unref(d.frame);
    rgba.resize(d.topDown.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + stride * (height_ - 1 - y), d.topDown.data() + stride * y, stride);
    return true;
}

}  // namespace engine
