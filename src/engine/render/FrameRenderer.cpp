#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

struct Lists {
    std::vector<Item> opaque, transparent;
};

Lists Collect(Camera& cam, const RenderContext& ctx) {
    Lists l;
    const auto& all = Renderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        const int layer = r->gameObject()->Layer();
        if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) continue;
        const int q = r->Queue();
        const float d = glm::dot(r->WorldBounds().center - ctx.cameraPosition, ctx.cameraForward);
        (q < RenderQueue::TransparentFrom ? l.opaque : l.transparent).push_back({r, q, d, i});
    }
    std::stable_sort(l.opaque.begin(), l.opaque.end(), [](const Item& a, const Item& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
    });
    std::stable_sort(l.transparent.begin(), l.transparent.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.r->sortingLayer != b.r->sortingLayer) return a.r->sortingLayer < b.r->sortingLayer;
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
    return l;
}

void DrawItems(const std::vector<Item>& items, size_t from, size_t to, const RenderContext& ctx) {
    // A renderer may enable or disable others while drawing: check each is still listed.
    const uint64_t version = Renderer::ListVersion();
    auto stillListed = [&](Renderer* r) {
        return Renderer::ListVersion() == version ||
               std::find(Renderer::All().begin(), Renderer::All().end(), r) != Renderer::All().end();
    };
    for (size_t i = from; i < to && i < items.size(); ++i)
        if (stillListed(items[i].r)) items[i].r->Draw(ctx);
    SpriteBatch::Flush();
}

// Distance along the view of a renderer's bounds, nearest or farthest.
float Reach(const Item& it, const RenderContext& ctx, float side) {
    const Vector3 e = it.r->WorldBounds().extents;
    const Vector3 f = glm::abs(ctx.cameraForward);
    return it.distance + side * glm::dot(e, f);
}

// Static scenery is the leading run of transparent renderers marked static,
// drawn once into a screen-sized target and reused. It stands for drawing them
// directly only while every opaque renderer is in front of all of it (opaque
// ones drawn first hide what lies behind them either way).
size_t SceneryRun(const Lists& l, const RenderContext& ctx) {
    size_t n = 0;
    float nearest = INFINITY;
    while (n < l.transparent.size() && l.transparent[n].r->staticScenery) {
        nearest = std::min(nearest, Reach(l.transparent[n], ctx, -1));
        ++n;
    }
    if (n == 0) return 0;
    for (const Item& o : l.opaque)
        if (Reach(o, ctx, 1) > nearest) return 0;
    return n;
}

struct SceneryCache {
    std::shared_ptr<RenderTexture> target;
    uint64_t signature = 0;  // of what the target holds
    uint64_t generation = 0;
    uint64_t lastSeen = 0;  // the run's signature on the frame before
    int changedFrames = 0;  // frames in a row whose run differed from the frame before
    uint64_t redraws = 0;
};
SceneryCache& Scenery() {
    static auto* c = new SceneryCache;
    return *c;
}

uint64_t HashMatrix(uint64_t h, const Matrix4x4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) h = Renderer::Mix(h, m[c][r]);
    return h;
}

// Brings the cache up to date with the run and the camera; false when it cannot be used.
bool UpdateScenery(Camera& cam, const RenderContext& ctx, const Lists& l, size_t run, const PixelRect& vp) {
    SceneryCache& c = Scenery();
    uint64_t h = HashMatrix(HashMatrix(Renderer::Mix(0x5ce9ull, cam.backgroundColor), ctx.view), ctx.projection);
    h = Renderer::Mix(Renderer::Mix(h, static_cast<uint64_t>(vp.width)), static_cast<uint64_t>(vp.height));
    for (size_t i = 0; i < run; ++i) {
        const Renderer* r = l.transparent[i].r;
        h = HashMatrix(Renderer::Mix(Renderer::Mix(h, static_cast<const void*>(r)), r->DrawStateHash()),
                       r->transform()->LocalToWorldMatrix());
    }
    const bool fresh = c.target && c.target->Width() == vp.width && c.target->Height() == vp.height &&
                       c.target->IsCreated() && c.generation == Graphics::ContextGeneration();
    c.changedFrames = h != c.lastSeen ? c.changedFrames + 1 : 0;
    c.lastSeen = h;
    if (fresh && h == c.signature) return true;
    // Changing on every frame (a camera pan): drawn straight to the screen, which
    // saves the copy, until it holds still for a frame.
    if (c.changedFrames >= 2) return false;
    if (!fresh) {
        c.target = std::make_shared<RenderTexture>(vp.width, vp.height, 0);
        c.target->SetName("StaticScenery");
        c.target->SetWrapMode(TextureWrapMode::Clamp);
        c.target->SetFilterMode(FilterMode::Point);
        if (!c.target->Create()) return false;
        c.generation = Graphics::ContextGeneration();
    }
    Graphics::PushRenderTarget(c.target.get());
    Graphics::Clear(true, true, cam.backgroundColor);
    Graphics::SetViewProjection(ctx.view, ctx.projection);
    DrawItems(l.transparent, 0, run, ctx);
    Graphics::PopRenderTarget();
    c.signature = h;
    ++c.redraws;
    return true;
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
    RenderContext ctx;
    ctx.camera = &cam;
    ctx.view = cam.WorldToCameraMatrix();
    ctx.projection = cam.ProjectionMatrix();
    ctx.cameraPosition = cam.transform()->Position();
    ctx.cameraForward = cam.transform()->Forward();
    gfx::SetCameraPosition(ctx.cameraPosition);
    const Lists lists = Collect(cam, ctx);
    const PixelRect vp = cam.PixelRectOnTarget();
    // The scenery layer replaces the colour clear, so the camera must clear the whole screen.
    const bool wholeScreen = !cam.targetTexture && cam.clearFlags == CameraClearFlags::SolidColor &&
                             vp == PixelRect{0, 0, Screen::Width(), Screen::Height()};
    size_t run = wholeScreen ? SceneryRun(lists, ctx) : 0;
    if (run > 0 && !UpdateScenery(cam, ctx, lists, run, vp)) run = 0;

    Graphics::PushRenderTarget(cam.targetTexture.get());
    Graphics::SetViewport(vp);
    // Clears only the camera's rectangle.
    if (cam.clearFlags != CameraClearFlags::Nothing) {
        Graphics::SetScissor(&vp);
        if (Graphics::DeviceAvailable()) {
            const bool colour = cam.clearFlags == CameraClearFlags::SolidColor && run == 0;
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            const Color& c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClearDepthf(1.0f);
            glClear(GL_DEPTH_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0));
        }
        Graphics::SetScissor(nullptr);
    }
    // The scenery, copied opaque over the whole screen in place of the clear.
    if (run > 0) Graphics::Blit(*Scenery().target, nullptr);
    Graphics::SetViewProjection(ctx.view, ctx.projection);
    DrawItems(lists.opaque, 0, lists.opaque.size(), ctx);
    DrawItems(lists.transparent, run, lists.transparent.size(), ctx);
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
uint64_t FrameRenderer::SceneryRedraws() { return Scenery().redraws; }

int FrameRenderer::AddOverlay(int order, Overlay draw) {
    const int id = nextOverlayId++;
    Overlays().push_back({id, order, std::move(draw)});
    return id;
}

void FrameRenderer::RemoveOverlay(int id) {
    std::erase_if(Overlays(), [id](const OverlayEntry& o) { return o.id == id; });
}

}  // namespace engine
