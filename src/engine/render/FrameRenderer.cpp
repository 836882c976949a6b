#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <cmath>
#include <memory>
#include <string>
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
    FrameRenderer::Parts parts;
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

// The screen rectangle a renderer's bounds may touch through the camera.
PixelRect ScreenRect(const Bounds& b, const Matrix4x4& viewProjection, const PixelRect& vp) {
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner = b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vector4 clip = viewProjection * Vector4(corner, 1);
        if (clip.w <= 1e-6f) return vp;  // reaches behind the camera
        const Vector2 ndc = Vector2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // Two pixels of margin for rounding and the rasteriser's edge rules.
    const float w = static_cast<float>(vp.width), h = static_cast<float>(vp.height);
    const float x0 = std::max(std::floor(static_cast<float>(vp.x) + (lo.x * 0.5f + 0.5f) * w) - 2, float(vp.x));
    const float y0 = std::max(std::floor(static_cast<float>(vp.y) + (lo.y * 0.5f + 0.5f) * h) - 2, float(vp.y));
    const float x1 =
        std::min(std::ceil(static_cast<float>(vp.x) + (hi.x * 0.5f + 0.5f) * w) + 2, float(vp.x + vp.width));
    const float y1 =
        std::min(std::ceil(static_cast<float>(vp.y) + (hi.y * 0.5f + 0.5f) * h) + 2, float(vp.y + vp.height));
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void DrawItems(const std::vector<Item>& items, size_t from, size_t to, const RenderContext& ctx) {
    // A renderer may enable or disable others while drawing: check each is still listed.
    const uint64_t version = Renderer::ListVersion();
    auto stillListed = [&](Renderer* r) {
        return Renderer::ListVersion() == version ||
               std::find(Renderer::All().begin(), Renderer::All().end(), r) != Renderer::All().end();
    };
    // Within a clip on the screen, a renderer whose bounds fall outside it would draw nothing.
    const bool cull = Graphics::ScreenClipActive();
    const Matrix4x4 vpm = cull ? ctx.projection * ctx.view : Matrix4x4(1.0f);
    const PixelRect vp = cull ? ctx.camera->PixelRectOnTarget() : PixelRect{};
    for (size_t i = from; i < to && i < items.size(); ++i) {
        Renderer* r = items[i].r;
        if (!stillListed(r)) continue;
        if (cull && Graphics::ClippedAway(ScreenRect(r->WorldBounds(), vpm, vp))) continue;
        r->Draw(ctx);
    }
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
    uint64_t lastSeen = 0;      // the run's signature on the frame before
    int changedFrames = 0;      // frames in a row whose run differed from the frame before
    uint64_t countedFrame = 0;  // the frame that last moved the count
    uint64_t redraws = 0;
    // Whether the screen's scenery came from the layer, and whether that changed in this
    // frame: the layer's picture may differ from drawing straight by a rounding step at edges.
    int fromLayer = -1;
    bool sourceChanged = false;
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
        h = HashMatrix(Renderer::Mix(Renderer::Mix(h, static_cast<const void*>(r)), r->ContentHash()),
                       r->transform()->LocalToWorldMatrix());
    }
    const bool fresh = c.target && c.target->Width() == vp.width && c.target->Height() == vp.height &&
                       c.target->IsCreated() && c.generation == Graphics::ContextGeneration();
    // A frame drawn in several rectangles asks once per rectangle: count the frame once.
    if (c.countedFrame != FrameRenderer::FrameSerial() || FrameRenderer::FrameSerial() == 0) {
        c.changedFrames = h != c.lastSeen ? c.changedFrames + 1 : 0;
        c.lastSeen = h;
        c.countedFrame = FrameRenderer::FrameSerial();
    }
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
    uint64_t serial = 0;  // frames asked for (RenderFrame, EnsureDrawn)
};
DrawnState drawn;

// What changes the whole picture: the screen's size, the cameras, the light.
uint64_t WholeSignature(int width, int height) {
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
    for (const Camera* c : Camera::AllCameras()) h = HashMatrix(h, c->transform()->LocalToWorldMatrix());
    if (const Light* l = Light::Main()) {
        h = Renderer::Mix(
            Renderer::Mix(Renderer::Mix(Renderer::Mix(h, static_cast<const void*>(l)), l->color), l->ambient),
            l->intensity);
        h = HashMatrix(h, l->transform()->LocalToWorldMatrix());
    }
    return Renderer::Mix(Renderer::Mix(h, Graphics::ContextGeneration()), static_cast<uint64_t>(Overlays().size()));
}

// The whole signature and every renderer's settings.
uint64_t Signature(uint64_t whole) {
    uint64_t h = whole;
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

RenderContext ContextOf(Camera& cam) {
    RenderContext ctx;
    ctx.camera = &cam;
    ctx.view = cam.WorldToCameraMatrix();
    ctx.projection = cam.ProjectionMatrix();
    ctx.cameraPosition = cam.transform()->Position();
    ctx.cameraForward = cam.transform()->Forward();
    return ctx;
}

std::vector<OverlayEntry> OverlaysInOrder() {
    auto overlays = Overlays();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return overlays;
}

std::vector<Camera*> CamerasInOrder() {
    std::vector<Camera*> cams = Camera::AllCameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

// Everything the frame will draw on the screen, in drawing order; false when
// some of it cannot tell. Every pass is asked, as the UI makes its canvases
// ready to draw when it lists them.
bool ListParts(int width, int height, std::vector<DrawnPart>& out) {
    out.clear();
    bool told = true;
    for (Camera* cam : CamerasInOrder()) {
        if (cam->targetTexture) {
            told = false;  // what shows its target would change a frame late
            continue;
        }
        const RenderContext ctx = ContextOf(*cam);
        const Matrix4x4 vpm = ctx.projection * ctx.view;
        const PixelRect vp = cam->PixelRectOnTarget();
        const Lists lists = Collect(*cam, ctx);
        for (const auto* list : {&lists.opaque, &lists.transparent})
            for (const Item& it : *list) {
                const uint64_t h = HashMatrix(it.r->ContentHash(), it.r->transform()->LocalToWorldMatrix());
                out.push_back({it.r, cam, h, ScreenRect(it.r->WorldBounds(), vpm, vp)});
            }
    }
    for (const auto& o : OverlaysInOrder()) told = o.parts && o.parts(width, height, out) && told;
    return told;
}

struct PartKey {
    const void* owner;
    const void* view;
    bool operator==(const PartKey&) const = default;
};
struct PartKeyHash {
    size_t operator()(const PartKey& k) const {
        return static_cast<size_t>(Renderer::Mix(Renderer::Mix(0, k.owner), k.view));
    }
};

// A few rectangles around what changed, so that changes far apart (a brush and a
// button across the screen) do not redraw everything between them. Rectangles that
// meet, or whose union costs little more than the two, are joined; past the limit,
// the pair whose union adds least.
class ChangedArea {
public:
    static constexpr size_t kMaxRects = 4;
    static constexpr int64_t kJoinSlack = 64 * 64;  // about a rasteriser tile: not worth a pass of its own

    void Clear() { rects_.clear(); }
    void Add(PixelRect r) {
        if (r.Empty()) return;
        for (;;) {
            const auto other = std::find_if(rects_.begin(), rects_.end(), [&](const PixelRect& o) {
                return !Intersect(o, r).Empty() || Union(o, r).Area() <= o.Area() + r.Area() + kJoinSlack;
            });
            if (other == rects_.end()) break;
            r = Union(*other, r);
            rects_.erase(other);
        }
        rects_.push_back(r);
        if (rects_.size() <= kMaxRects) return;
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const int64_t added = Union(rects_[i], rects_[j]).Area() - rects_[i].Area() - rects_[j].Area();
                if (added < best) best = added, bi = i, bj = j;
            }
        const PixelRect u = Union(rects_[bi], rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
        Add(u);
    }
    // Within the screen, empty ones dropped.
    std::vector<PixelRect> OnScreen(int width, int height) const {
        std::vector<PixelRect> out;
        for (const PixelRect& r : rects_)
            if (const PixelRect in = Intersect(r, {0, 0, width, height}); !in.Empty()) out.push_back(in);
        return out;
    }

private:
    std::vector<PixelRect> rects_;
};

struct PartialState {
    bool screenKeeps = false;
    bool check = false;
    bool valid = false;  // `last` is what the screen shows
    uint64_t wholeSignature = 0;
    std::vector<DrawnPart> last, now;
    std::unordered_map<PartKey, size_t, PartKeyHash> index;
    std::vector<uint8_t> matched;
    ChangedArea area;
    FrameRenderer::PartialStats stats;
};
PartialState& PartialFrames() {
    static auto* p = new PartialState;
    return *p;
}

// The rectangles of the screen this frame changes, from what was drawn last
// frame and what will be drawn now; false when it cannot be told (draw it whole).
bool ChangedRects(PartialState& p, int width, int height, uint64_t whole, std::vector<PixelRect>& rects) {
    rects.clear();
    ChangedArea& changed = p.area;
    changed.Clear();
    const bool listed = ListParts(width, height, p.now);
    const bool comparable = p.valid && listed && whole == p.wholeSignature;
    p.wholeSignature = whole;
    if (!comparable) return false;
    p.index.clear();
    for (size_t i = 0; i < p.last.size(); ++i) p.index[{p.last[i].owner, p.last[i].view}] = i;
    p.matched.assign(p.last.size(), 0);
    size_t previous = 0;
    for (const DrawnPart& part : p.now) {
        const auto it = p.index.find({part.owner, part.view});
        if (it == p.index.end()) {
            changed.Add(part.rect);
            continue;
        }
        const DrawnPart& old = p.last[it->second];
        p.matched[it->second] = 1;
        if (old.hash != part.hash || !(old.rect == part.rect)) {
            changed.Add(old.rect);
            changed.Add(part.rect);
            continue;
        }
        // Unchanged parts drawn in another order than before may overlap differently.
        if (it->second < previous) return false;
        previous = it->second;
    }
    for (size_t i = 0; i < p.last.size(); ++i)
        if (!p.matched[i]) changed.Add(p.last[i].rect);
    rects = changed.OnScreen(width, height);
    return true;
}

// Everything drawn once, within `clip` when given (the rest of the screen stays as it is).
void DrawPass(int width, int height, const PixelRect* clip) {
    Graphics::SetRenderTarget(nullptr);
    Graphics::SetScissor(nullptr);
    Graphics::SetScreenClip(clip);
    // Cameras may be enabled or disabled by a renderer: draw from a snapshot.
    std::vector<Camera*> cams = CamerasInOrder();
    // One clear a frame: the first camera's clears the whole screen when it covers it.
    if (!CoversScreen(cams, width, height)) Graphics::Clear(true, true, Color::Black());
    for (Camera* c : cams)
        if (std::find(Camera::AllCameras().begin(), Camera::AllCameras().end(), c) != Camera::AllCameras().end())
            FrameRenderer::RenderCamera(*c);
    Graphics::SetRenderTarget(nullptr);
    for (const auto& o : OverlaysInOrder()) {
        Graphics::SetViewport({0, 0, width, height});
        o.draw(width, height);
        SpriteBatch::Flush();
        Graphics::SetScissor(nullptr);
    }
    Graphics::SetRenderTarget(nullptr);
    Graphics::SetScreenClip(nullptr);
}

// Draws the frame now: whole, or within each of `clips` when given.
void Draw(int width, int height, const std::vector<PixelRect>* clips = nullptr) {
    Graphics::ResetStats();
    if (!Graphics::DeviceAvailable()) return;
    Redraw::BeginDrawing();
    if (clips)
        for (const PixelRect& clip : *clips) DrawPass(width, height, &clip);
    else
        DrawPass(width, height, nullptr);
    Redraw::EndDrawing();
    // A pass that reads the time changes the picture every frame by itself.
    if (gfx::TakeTimeUsed()) Redraw::Mark();
    drawn.thisFrame = true;
    ++drawn.count;
}

std::vector<uint8_t> ReadScreen(int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Draws the frame whole over the partial one and compares the two pictures.
void CheckPartialFrame(int width, int height, const std::vector<PixelRect>& rects) {
    PartialState& p = PartialFrames();
    const std::vector<uint8_t> part = ReadScreen(width, height);
    Draw(width, height);
    const std::vector<uint8_t> whole = ReadScreen(width, height);
    ++p.stats.checked;
    if (part == whole) return;
    PixelRect wrong;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            if (std::equal(&part[i], &part[i] + 4, &whole[i])) continue;
            wrong = Union(wrong, {x, y, 1, 1});
        }
    if (wrong.width == 0) return;
    if (++p.stats.mismatched <= 5) {
        std::string within;
        for (const PixelRect& r : rects)
            within += " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                      std::to_string(r.height);
        std::fprintf(stderr, "partial frame %llu differs from the whole one in %d,%d %dx%d (drawn within%s)\n",
                     static_cast<unsigned long long>(drawn.count), wrong.x, wrong.y, wrong.width, wrong.height,
                     within.c_str());
    }
}

}  // namespace

void FrameRenderer::RenderCamera(Camera& cam) {
    Light::ApplyGlobals();
    const RenderContext ctx = ContextOf(cam);
    gfx::SetCameraPosition(ctx.cameraPosition);
    const Lists lists = Collect(cam, ctx);
    const PixelRect vp = cam.PixelRectOnTarget();
    // The scenery layer replaces the colour clear, so the camera must clear the whole screen.
    const bool wholeScreen = !cam.targetTexture && cam.clearFlags == CameraClearFlags::SolidColor &&
                             vp == PixelRect{0, 0, Screen::Width(), Screen::Height()};
    size_t run = wholeScreen ? SceneryRun(lists, ctx) : 0;
    if (run > 0 && !UpdateScenery(cam, ctx, lists, run, vp)) run = 0;
    if (wholeScreen) {
        SceneryCache& sc = Scenery();
        const int fromLayer = run > 0 ? 1 : 0;
        sc.sourceChanged = sc.sourceChanged || sc.fromLayer != fromLayer;
        sc.fromLayer = fromLayer;
    }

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
    ++drawn.serial;
    Screen::SetSize(width, height);
    AsyncGPUReadback::Update(frame);
    RenderTexture::PurgeTemporaries(frame);
    drawn.width = width;
    drawn.height = height;
    drawn.thisFrame = false;
    // Fields written directly (camera, light and renderer settings) and the
    // screen's size are compared with the last frame's; setters mark on their own.
    const uint64_t wholeSignature = WholeSignature(width, height);
    const uint64_t signature = Signature(wholeSignature);
    if (signature != drawn.signature) {
        drawn.signature = signature;
        Redraw::Mark();
    }
    const bool drawWhole = Redraw::TakeWhole() || Redraw::Always();
    if (!Redraw::Take()) {
        Graphics::ResetStats();
        return;  // nothing changed: the last frame stays on screen
    }
    PartialState& p = PartialFrames();
    if (!p.screenKeeps) {
        // After a swap the screen holds no known picture: every frame is whole.
        Draw(width, height);
        ++p.stats.whole;
        return;
    }
    std::vector<PixelRect> rects;
    const bool told =
        ChangedRects(p, width, height, wholeSignature, rects) && !drawWhole && Graphics::DeviceAvailable();
    std::swap(p.last, p.now);
    p.valid = Graphics::DeviceAvailable();
    int64_t area = 0;
    for (const PixelRect& r : rects) area += r.Area();
    // Nearly all of the screen: one pass over all of it costs less.
    const bool partial = told && area * 10 < static_cast<int64_t>(width) * height * 9;
    if (partial && rects.empty()) {
        // Marked (a touch, say), but nothing is drawn differently: the screen already
        // holds this frame, which is presented as drawn.
        Graphics::ResetStats();
        drawn.thisFrame = true;
        ++drawn.count;
        ++p.stats.partial;
        ++p.stats.unchanged;
        return;
    }
    if (!partial) {
        Draw(width, height);
        ++p.stats.whole;
        return;
    }
    Scenery().sourceChanged = false;
    Draw(width, height, &rects);
    if (Scenery().sourceChanged) {
        // Outside the rectangles the screen holds scenery drawn the other way.
        Draw(width, height);
        ++p.stats.whole;
        return;
    }
    ++p.stats.partial;
    p.stats.rects += rects.size();
    p.stats.pixelShare += static_cast<double>(area) / (static_cast<double>(width) * height);
    if (p.check) CheckPartialFrame(width, height, rects);
}

void FrameRenderer::EnsureDrawn() {
    if (!drawn.thisFrame) {
        ++drawn.serial;  // things may have changed since the frame was asked for
        // A screenshot wants the whole picture in the back buffer: drawn whole.
        PartialState& p = PartialFrames();
        p.valid = ListParts(drawn.width, drawn.height, p.last) && Graphics::DeviceAvailable();
        p.wholeSignature = WholeSignature(drawn.width, drawn.height);
        Draw(drawn.width, drawn.height);
    }
}

void FrameRenderer::SetScreenKeepsPicture(bool keeps) {
    PartialFrames().screenKeeps = keeps;
    PartialFrames().valid = false;
}
void FrameRenderer::SetCheckPartialFrames(bool on) { PartialFrames().check = on; }
const FrameRenderer::PartialStats& FrameRenderer::Partial() { return PartialFrames().stats; }

bool FrameRenderer::DrewThisFrame() { return drawn.thisFrame; }
uint64_t FrameRenderer::FrameSerial() { return drawn.serial; }
uint64_t FrameRenderer::FramesDrawn() { return drawn.count; }
uint64_t FrameRenderer::SceneryRedraws() { return Scenery().redraws; }

int FrameRenderer::AddOverlay(int order, Overlay draw, Parts parts) {
    const int id = nextOverlayId++;
    Overlays().push_back({id, order, std::move(draw), std::move(parts)});
    return id;
}

void FrameRenderer::RemoveOverlay(int id) {
    std::erase_if(Overlays(), [id](const OverlayEntry& o) { return o.id == id; });
}

}  // namespace engine
