#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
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
        if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
        const int q = r->Queue();
        const float d = glm::dot(r->WorldBounds().center - ctx.cameraPosition, ctx.cameraForward);
        (q < RenderQueue::TransparentFrom ? opaque : transparent).push_back({r, q, d, i});
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.r->sortingLayer != b.r->sortingLayer) return a.r->sortingLayer < b.r->sortingLayer;
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
    // A renderer may enable or disable others while drawing: check each is still listed.
    const uint64_t version = Renderer::ListVersion();
    auto stillListed = [&](Renderer* r) {
        return Renderer::ListVersion() == version ||
               std::find(Renderer::All().begin(), Renderer::All().end(), r) != Renderer::All().end();
    };
    for (auto* list : {&opaque, &transparent})
        for (const Item& it : *list)
            if (stillListed(it.r)) it.r->Draw(ctx);
    SpriteBatch::Flush();
}

struct DrawnState {
    int width = 0, height = 0;
    bool thisFrame = false;
    uint64_t count = 0;
    uint64_t signature = 0;
};
DrawnState drawn;

uint64_t Signature(int width, int height) {
    uint64_t h = Renderer::Mix(Renderer::Mix(0x5eedull, static_cast<uint64_t>(width)), static_cast<uint64_t>(height));
    for (const Camera* c : Camera::AllCameras()) {
        h = Renderer::Mix(h, static_cast<const void*>(c));
        h = Renderer::Mix(h, static_cast<uint64_t>(c->orthographic) | static_cast<uint64_t>(c->clearFlags) << 1 |
                                 static_cast<uint64_t>(c->cullingMask) << 8);
        for (float f : {c->orthographicSize, c->fieldOfView, c->nearClipPlane, c->farClipPlane, c->depth, c->rect.x,
                        c->rect.y, c->rect.width, c->rect.height, c->Aspect()})
            h = Renderer::Mix(h, f);
        h = Renderer::Mix(Renderer::Mix(h, c->backgroundColor), static_cast<const void*>(c->targetTexture.get()));
    }
    if (const Light* l = Light::Main())
        h = Renderer::Mix(
            Renderer::Mix(Renderer::Mix(Renderer::Mix(h, static_cast<const void*>(l)), l->color), l->ambient),
            l->intensity);
    for (const Renderer* r : Renderer::All()) h = Renderer::Mix(h, r->DrawStateHash());
    return h;
}

// The first camera to draw clears colour and depth over the whole screen.
bool CoversScreen(const std::vector<Camera*>& cams, int width, int height) {
    for (const Camera* c : cams) {
        if (c->targetTexture) continue;  // draws elsewhere, clears nothing on screen
        return c->clearFlags == CameraClearFlags::SolidColor &&
               c->PixelRectOnTarget() == PixelRect{0, 0, width, height};
    }
    return false;
}

// Draws the whole frame now.
void Draw(int width, int height) {
    Graphics::ResetStats();
    if (!Graphics::DeviceAvailable()) return;
    Redraw::BeginDrawing();
    Graphics::SetRenderTarget(nullptr);
    Graphics::SetScissor(nullptr);
    // Cameras may be enabled or disabled by a renderer: draw from a snapshot.
    std::vector<Camera*> cams = Camera::AllCameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // One clear a frame: the first camera's clears the whole screen when it covers it.
    if (!CoversScreen(cams, width, height)) Graphics::Clear(true, true, Color::Black());
    for (Camera* c : cams)
        if (std::find(Camera::AllCameras().begin(), Camera::AllCameras().end(), c) != Camera::AllCameras().end())
            FrameRenderer::RenderCamera(*c);
    Graphics::SetRenderTarget(nullptr);
    auto overlays = Overlays();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    for (const auto& o : overlays) {
        Graphics::SetViewport({0, 0, width, height});
        o.draw(width, height);
        SpriteBatch::Flush();
        Graphics::SetScissor(nullptr);
    }
    Graphics::SetRenderTarget(nullptr);
    Redraw::EndDrawing();
    // A pass that reads the time changes the picture every frame by itself.
    if (gfx::TakeTimeUsed()) Redraw::Mark();
    drawn.thisFrame = true;
    ++drawn.count;
}

}  // namespace

void FrameRenderer::RenderCamera(Camera& cam) {
    Light::ApplyGlobals();
    Graphics::PushRenderTarget(cam.targetTexture.get());
    const PixelRect vp = cam.PixelRectOnTarget();
    Graphics::SetViewport(vp);
    // Clears only the camera's rectangle.
    if (cam.clearFlags != CameraClearFlags::Nothing) {
        Graphics::SetScissor(&vp);
        if (Graphics::DeviceAvailable()) {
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
    drawn.width = width;
    drawn.height = height;
    drawn.thisFrame = false;
    // Fields written directly (camera, light and renderer settings) and the
    // screen's size are compared with the last frame's; setters mark on their own.
    const uint64_t signature = Signature(width, height);
    if (signature != drawn.signature) {
        drawn.signature = signature;
        Redraw::Mark();
    }
    if (!Redraw::Take()) {
        Graphics::ResetStats();
        return;  // nothing changed: the last frame stays on screen
    }
    Draw(width, height);
}

void FrameRenderer::EnsureDrawn() {
    if (!drawn.thisFrame) Draw(drawn.width, drawn.height);
}

bool FrameRenderer::DrewThisFrame() { return drawn.thisFrame; }
uint64_t FrameRenderer::FramesDrawn() { return drawn.count; }

int FrameRenderer::AddOverlay(int order, Overlay draw) {
    const int id = nextOverlayId++;
    Overlays().push_back({id, order, std::move(draw)});
    return id;
}

void FrameRenderer::RemoveOverlay(int id) {
    std::erase_if(Overlays(), [id](const OverlayEntry& o) { return o.id == id; });
}

}  // namespace engine
