/*
 * Turns the lists of cameras, renderers and overlays into one frame on the screen. RenderFrame
 * does the per-frame upkeep, clears the screen, runs RenderCamera for the cameras by depth and
 * then the overlays. RenderCamera sets the target, viewport and matrices that DrawRenderers needs
 * to cull, sort and draw. Drawing may change these lists, so all three are walked from copies.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/Light.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

namespace {

struct OverlayEntry {
    int id;
    int order;
    FrameRenderer::Overlay draw;
};
std::vector<OverlayEntry>& Overlays() {
    static auto* o = new std::vector<OverlayEntry>;
    return *o;
}
int nextOverlayId = 1;

// Sort keys are read once per camera, so the comparisons don't call Queue or WorldBounds again.
struct Item {
    Renderer* r;
    int queue;
    float distance;
    size_t index;
};

void DrawRenderers(Camera& cam, const RenderContext& ctx) {
    std::vector<Item> opaque, transparent;
    const auto& all = Renderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        const int layer = r->gameObject()->Layer();
        // Layers outside 0 to 31 have no bit in the mask and are drawn regardless; the range check
        // also keeps the shift defined.
        if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
        const int q = r->Queue();
        // Depth along the view direction, not straight-line distance: objects side by side at the
        // same depth tie.
        const float d = glm::dot(r->WorldBounds().center - ctx.cameraPosition, ctx.cameraForward);
        (q < RenderQueue::TransparentFrom ? opaque : transparent).push_back({r, q, d, i});
    }
    // Nearest first within a queue, so the depth test can reject hidden pixels behind what is
    // already drawn.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    });
    // Farthest first, because blending needs what lies behind to be drawn already. Sorting layer
    // and order outrank distance: order 1 at 20 units still draws over order 0 at 2 units. The
    // list index settles exact ties, so the order doesn't flicker between frames.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.r->sortingLayer != b.r->sortingLayer) return a.r->sortingLayer < b.r->sortingLayer;
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
    // A renderer may enable or disable others while drawing: check each is still listed.
    const uint64_t version = Renderer::ListVersion();
    // While the version is unchanged this is one comparison; after a change the list is searched.
    // The pointer is compared without being followed, since the renderer may be gone.
    auto stillListed = [&](Renderer* r) {
        return Renderer::ListVersion() == version ||
               std::find(Renderer::All().begin(), Renderer::All().end(), r) != Renderer::All().end();
    };
    for (auto* list : {&opaque, &transparent})
        for (const Item& it : *list)
            if (stillListed(it.r)) it.r->Draw(ctx);
    // Sprites still queued must be drawn while this camera's target and matrices are in place.
    SpriteBatch::Flush();
}

}  // namespace

// Can be called outside RenderFrame: the previous target and viewport are pushed first and come
// back at the end. The view, projection and camera position stay as this camera set them.
void FrameRenderer::RenderCamera(Camera& cam) {
    Light::ApplyGlobals();
    Graphics::PushRenderTarget(cam.targetTexture.get());
    const PixelRect vp = cam.PixelRectOnTarget();
    Graphics::SetViewport(vp);
    // Clears only the camera's rectangle.
    if (cam.clearFlags != CameraClearFlags::Nothing) {
        // glClear ignores the viewport but obeys the scissor, so the scissor is what confines it
        // to the camera's rectangle.
        Graphics::SetScissor(&vp);
        if (Graphics::DeviceAvailable()) {
            // glClear also obeys the write masks, which the last material drawn may have switched
            // off.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            const Color& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClearDepthf(1.0f);
            glClear(GL_DEPTH_BUFFER_BIT | (cam.clearFlags == CameraClearFlags::SolidColor ? GL_COLOR_BUFFER_BIT : 0));
        }
        Graphics::SetScissor(nullptr);
    }
    RenderContext ctx;
    ctx.camera = &cam;
    ctx.view = cam.WorldToCameraMatrix();
    ctx.projection = cam.ProjectionMatrix();
    ctx.cameraPosition = cam.transform()->Position();
    ctx.cameraForward = cam.transform()->Forward();
    Graphics::SetViewProjection(ctx.view, ctx.projection);
    gfx::SetCameraPosition(ctx.cameraPosition);
    DrawRenderers(cam, ctx);
    Graphics::PopRenderTarget();
}

void FrameRenderer::RenderFrame(int width, int height, uint64_t frame) {
    Screen::SetSize(width, height);
    AsyncGPUReadback::Update(frame);
    RenderTexture::PurgeTemporaries(frame);
    Graphics::ResetStats();
    // Read-backs and temporaries are handled above this check, so requests made without a device
    // still get completed with their error.
    if (!Graphics::DeviceAvailable()) return;
    Graphics::SetRenderTarget(nullptr);
    Graphics::SetScissor(nullptr);
    Graphics::Clear(true, true, Color::Black());
    // Cameras may be enabled or disabled by a renderer: draw from a snapshot.
    std::vector<Camera*> cams = Camera::AllCameras();
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams)
        if (std::find(Camera::AllCameras().begin(), Camera::AllCameras().end(), c) != Camera::AllCameras().end())
            RenderCamera(*c);
    Graphics::SetRenderTarget(nullptr);
    // A copy lets a pass add or remove overlays while drawing; such changes show from the next
    // frame.
    auto overlays = Overlays();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    for (const auto& o : overlays) {
        Graphics::SetViewport({0, 0, width, height});
        o.draw(width, height);
        // The pass's sprites are drawn before its scissor is dropped, so they stay clipped and the
        // next pass starts without one.
        SpriteBatch::Flush();
        Graphics::SetScissor(nullptr);
    }
    Graphics::SetRenderTarget(nullptr);
}

// Ids count up and aren't reused, so removing an old id can't hit a newer overlay.
int FrameRenderer::AddOverlay(int order, Overlay draw) {
    const int id = nextOverlayId++;
    Overlays().push_back({id, order, std::move(draw)});
    return id;
}

void FrameRenderer::RemoveOverlay(int id) {
    std::erase_if(Overlays(), [id](const OverlayEntry& o) { return o.id == id; });
}

}  // namespace engine
