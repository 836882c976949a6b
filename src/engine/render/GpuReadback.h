#pragma once
// Reading a texture back to the CPU without stalling: the request copies the
// texels into a pixel buffer and sets a fence; a later frame's Update (run by
// the frame renderer before it draws) finds the fence passed, maps the buffer
// and calls the callback. A request never completes in the frame it was made.
// Data rows are bottom first (see ImageCodec.h). Without a device, or when the
// context goes away first, the request completes with an error.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Texture;

class AsyncGPUReadbackRequest {
public:
    bool Done() const { return done_; }
    bool HasError() const { return error_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA8, width x height x 4 bytes; empty until done or on error.
    const std::vector<uint8_t>& GetData() const { return data_; }
    // Blocks until the device has finished, then completes (callback included).
    void WaitForCompletion();

private:
    friend class AsyncGPUReadback;
    bool done_ = false, error_ = false;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> data_;
    std::function<void(const AsyncGPUReadbackRequest&)> callback_;
    unsigned pbo_ = 0;
    void* fence_ = nullptr;
    uint64_t frame_ = 0, generation_ = 0;
};

class AsyncGPUReadback {
public:
    using Callback = std::function<void(const AsyncGPUReadbackRequest&)>;
    // Starts reading every texel of `src`; the callback runs on completion.
    static std::shared_ptr<AsyncGPUReadbackRequest> Request(Texture& src, Callback callback = {});
    // Frame renderer: completes the requests whose fences have passed.
    static void Update(uint64_t frame);
    // Completes every pending request now, waiting for the device.
    static void WaitAllRequests();
    static size_t PendingCount();
    // Engine use: the context is going; pending requests fail.
    static void FailPending();

private:
    friend class AsyncGPUReadbackRequest;
    static void Complete(AsyncGPUReadbackRequest& r, bool wait);
};

}  // namespace engine
