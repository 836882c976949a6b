#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

namespace {
const char* kUiVs = R"(
in vec3 a_Position;
in vec2 a_UV0;
in vec4 a_Color;
uniform mat4 _MatrixMVP;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_UV0;
    v_color = a_Color;
    gl_Position = _MatrixMVP * vec4(a_Position, 1.0);
}
)";

// Where the sampled texel is white the result is just the vertex colour, which lets untextured
// shapes use the same shader as pictures.
const char* kUiFs = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
)";

// Plain colour: what the main shader gives on the atlas's white block, without the texture read.
const char* kUiSolidFs = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
)";

// The atlas on the device, made white with the atlas's coverage as alpha as
// it is uploaded (no RGBA copy kept on the CPU): whole when new, grown or on
// a new context, else only the rows that changed.
class AtlasOnDevice final : public Texture {
public:
    AtlasOnDevice() : Texture(0, 0) {
        SetName("UI atlas");
        SetWrapMode(TextureWrapMode::Clamp);
        SetFilterMode(FilterMode::Bilinear);
    }
    ~AtlasOnDevice() override {
        if (tex_ && generation_ == Graphics::ContextGeneration() && Graphics::DeviceAvailable())
            glDeleteTextures(1, &tex_);
    }
    unsigned NativeHandle() override {
        UiAtlas& a = UiAtlas::Get();
        if (!Graphics::DeviceAvailable() || a.Width() == 0 || a.Height() == 0) return 0;
        if (generation_ != Graphics::ContextGeneration()) tex_ = 0;  // the old context took it along
        bool whole = width_ != a.Width() || height_ != a.Height();
        if (!tex_) {
            glGenTextures(1, &tex_);
            generation_ = Graphics::ContextGeneration();
            samplerDirty_ = true;
            whole = true;
        }
        int y0 = 0, y1 = 0;
        const bool rows = a.TakeDirtyRows(y0, y1);
        if (!whole && !rows && !samplerDirty_) return tex_;
        glBindTexture(GL_TEXTURE_2D, tex_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        std::vector<uint8_t> rgba;
        if (whole) {
            width_ = a.Width();
            height_ = a.Height();
            a.RgbaRows(0, height_ - 1, rgba);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        } else if (rows) {
            a.RgbaRows(y0, y1, rgba);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, width_, y1 - y0 + 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }
        if (samplerDirty_) ApplySampler(false);
        return tex_;
    }

private:
    unsigned tex_ = 0;
    uint64_t generation_ = 0;
};

// One graphic ready to draw: its screen-space triangles and what it draws with.
struct Prepared {
    Texture* texture;
    bool clipped;
    PixelRect clip;
    size_t first, count;  // range in the vertex pool, three vertices per triangle
    const Graphic* graphic = nullptr;
    bool solid = false;    // plain colour over a large area: drawn without reading the texture
    PixelRect onScreen{};  // the pixels it may touch
};

// A canvas ready to draw: its graphics in hierarchy order and the order they are drawn in.
struct CanvasBatch {
    std::vector<SpriteVertex> pool;
    std::vector<Prepared> prepared;
    std::vector<UiBatchEntry> entries;
    std::vector<int> order;
};

struct RendererState {
    bool installed = false;
    std::shared_ptr<Material> material, solid;
    std::shared_ptr<AtlasOnDevice> atlas;
    UiRenderer::Stats stats;
    std::vector<UiDrawItem> items;
    std::vector<Prepared> keys;
    std::vector<CanvasBatch> batches;  // reused from frame to frame
    size_t batchCount = 0;
    uint64_t preparedFor = UINT64_MAX;  // the frame (FrameRenderer::FrameSerial) the batches hold
    std::chrono::steady_clock::time_point prepareStart;
};
RendererState& R() {
    // Allocated once and never deleted, so the texture and material it holds are not released
    // during static destruction at exit.
    static auto* r = new RendererState;
    return *r;
}

Material& MaterialOf(std::shared_ptr<Material>& slot, const char* name, const char* fragment) {
    if (!slot) {
        // Over everything the cameras drew: no depth test, both faces, alpha blended.
        const RenderState state{BlendMode::Alpha, CullMode::Off, CompareFunc::Always, false, true};
        auto shader = Shader::Find(name);
        if (!shader) {
            shader = Shader::Create(name, kUiVs, fragment, state, RenderQueue::Overlay);
            Shader::Register(shader);
        }
        slot = std::make_shared<Material>(shader);
        slot->SetName(name);
    }
    return *slot;
}

Material& UiMaterial() { return MaterialOf(R().material, "UI/Default", kUiFs); }
Material& SolidMaterial() { return MaterialOf(R().solid, "UI/Solid", kUiSolidFs); }

// The atlas texture (brought up to date with the CPU atlas when bound).
Texture* AtlasTexture() {
    RendererState& r = R();
    if (!r.atlas) r.atlas = std::make_shared<AtlasOnDevice>();
    return r.atlas.get();
}

// Rounds outwards so partly covered pixels stay inside: 10.4 to 20.2 becomes x 10, width 11. An
// inverted rectangle gets size 0 instead of a negative one.
PixelRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.xMin())), y0 = static_cast<int>(std::floor(r.yMin()));
    const int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The pixels a graphic covers, with a pixel of margin for the rasteriser's rounding at the edges.
PixelRect Around(const Rect& b) {
    const PixelRect p = ToPixels(b);
    return {p.x - 1, p.y - 1, p.width + 2, p.height + 2};
}

void PrepareCanvas(Canvas& canvas, CanvasBatch& b) {
    RendererState& r = R();
    const auto t0 = std::chrono::steady_clock::now();
    r.items.clear();
    canvas.Collect(r.items);
    const float scale = canvas.RootCanvas()->ScaleFactor();
    // A plain colour this large is worth a draw of its own without the texture read (a dim, a curtain).
    const float solidArea = static_cast<float>(Screen::Width()) * static_cast<float>(Screen::Height()) / 16;
    const Vector2 white = UiAtlas::Get().WhiteUv();
    b.pool.clear();
    b.prepared.clear();
    b.entries.clear();
    r.keys.clear();
    for (const UiDrawItem& item : r.items) {
        Graphic* g = item.graphic;
        const UiMesh& mesh = g->GetMesh(scale);
        if (mesh.Empty() || item.alpha <= 0) continue;
        Prepared p{const_cast<Texture*>(g->MainTexture()), item.clipped, {}, b.pool.size(), 0, g};
        if (!p.texture) p.texture = AtlasTexture();
        if (item.clipped) {
            p.clip = ToPixels(item.clip);
            if (p.clip.width == 0 || p.clip.height == 0) continue;
        }
        const Matrix4x4 m = g->transform()->LocalToWorldMatrix();
        const Color tint = g->Tint();
        const Color mul(tint.r, tint.g, tint.b, tint.a * item.alpha);
        // Blended with alpha zero everywhere, it leaves every pixel as it was: a clear
        // full-screen panel (kept for its touches) would otherwise be shaded whole.
        if (std::none_of(mesh.vertices.begin(), mesh.vertices.end(),
                         [&](const UiVertex& v) { return v.color.a * mul.a > 0; }))
            continue;
        Vector2 lo(INFINITY), hi(-INFINITY);
        for (uint32_t i : mesh.indices) {
            const UiVertex& v = mesh.vertices[i];
            const Vector3 w(m * Vector4(v.position, 0, 1));
            lo = glm::min(lo, Vector2(w));
            hi = glm::max(hi, Vector2(w));
            b.pool.push_back({w, v.uv, v.color * mul});
        }
        p.count = b.pool.size() - p.first;
        Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        p.solid = p.texture == AtlasTexture() && bounds.width * bounds.height >= solidArea &&
                  std::all_of(b.pool.begin() + static_cast<std::ptrdiff_t>(p.first), b.pool.end(),
                              [&](const SpriteVertex& v) { return v.uv == white; });
        if (p.clipped) {
            const float x0 = std::max(bounds.xMin(), static_cast<float>(p.clip.x));
            const float y0 = std::max(bounds.yMin(), static_cast<float>(p.clip.y));
            const float x1 = std::min(bounds.xMax(), static_cast<float>(p.clip.x + p.clip.width));
            const float y1 = std::min(bounds.yMax(), static_cast<float>(p.clip.y + p.clip.height));
            if (x1 <= x0 || y1 <= y0) {
                b.pool.resize(p.first);
                continue;  // entirely outside its mask
            }
            bounds = {x0, y0, x1 - x0, y1 - y0};
        }
        // Texture and clip decide whether two graphics can share a draw call.
        const auto key = std::find_if(r.keys.begin(), r.keys.end(), [&](const Prepared& k) {
            return k.texture == p.texture && k.solid == p.solid && k.clipped == p.clipped &&
                   (!p.clipped || k.clip == p.clip);
        });
        const int keyId = static_cast<int>(key - r.keys.begin());
        if (key == r.keys.end()) r.keys.push_back(p);
        b.entries.push_back({keyId, bounds});
        p.onScreen = Around(bounds);
        b.prepared.push_back(p);
        r.stats.vertices += static_cast<int>(mesh.vertices.size());
    }
    r.stats.graphics += static_cast<int>(b.prepared.size());
    b.order = UiBatcher::Order(b.entries);
    r.stats.textureSwitches += UiBatcher::Runs(b.entries, b.order);
    std::vector<int> hierarchy(b.order.size());
    for (size_t i = 0; i < hierarchy.size(); ++i) hierarchy[i] = static_cast<int>(i);
    r.stats.unsortedRuns += UiBatcher::Runs(b.entries, hierarchy);
    r.stats.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void DrawCanvas(const CanvasBatch& b, Material& material, Material& solid) {
    bool scissorOn = false;
    PixelRect scissor;
    for (int idx : b.order) {
        const Prepared& p = b.prepared[static_cast<size_t>(idx)];
        // Within a clip on the screen, what lies outside it would draw nothing.
        if (Graphics::ClippedAway(p.onScreen)) continue;
        if (p.clipped && (!scissorOn || !(p.clip == scissor))) {
            Graphics::SetScissor(&p.clip);
            scissor = p.clip;
            scissorOn = true;
        } else if (!p.clipped && scissorOn) {
            Graphics::SetScissor(nullptr);
            scissorOn = false;
        }
        for (size_t i = p.first; i + 2 < p.first + p.count; i += 3) {
            const SpriteVertex t[3] = {b.pool[i], b.pool[i + 1], b.pool[i + 2]};
            SpriteBatch::AddTriangle(p.solid ? solid : material, p.texture, t);
        }
    }
    SpriteBatch::Flush();
    if (scissorOn) Graphics::SetScissor(nullptr);
}

// Every canvas made ready to draw, in canvas order.
void PrepareAll() {
    RendererState& r = R();
    r.stats = {};
    r.prepareStart = std::chrono::steady_clock::now();
    const auto canvases = Canvas::DrawOrder();
    if (r.batches.size() < canvases.size()) r.batches.resize(canvases.size());
    r.batchCount = canvases.size();
    for (size_t i = 0; i < canvases.size(); ++i) {
        PrepareCanvas(*canvases[i], r.batches[i]);
        ++r.stats.canvases;
    }
}

bool ListParts(std::vector<DrawnPart>& out) {
    PrepareAll();
    RendererState& r = R();
    r.preparedFor = FrameRenderer::FrameSerial();
    for (size_t c = 0; c < r.batchCount; ++c) {
        const CanvasBatch& b = r.batches[c];
        for (size_t i = 0; i < b.prepared.size(); ++i) {
            const Prepared& p = b.prepared[i];
            uint64_t h = Renderer::Mix(Renderer::Mix(0x0a11ull, static_cast<const void*>(p.texture)),
                                       p.texture->ContentVersion());
            // The atlas's pixels change only where new regions go, unless it starts over.
            if (p.texture == r.atlas.get()) h = Renderer::Mix(h, UiAtlas::Get().Epoch());
            if (p.clipped)
                for (int v : {p.clip.x, p.clip.y, p.clip.width, p.clip.height})
                    h = Renderer::Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(v)));
            for (size_t k = p.first; k < p.first + p.count; ++k) {
                const SpriteVertex& v = b.pool[k];
                for (float f : {v.position.x, v.position.y, v.uv.x, v.uv.y}) h = Renderer::Mix(h, f);
                h = Renderer::Mix(h, v.color);
            }
            out.push_back({p.graphic, nullptr, h, p.onScreen});
        }
    }
    return true;
}
}  // namespace

void UiRenderer::Install() {
    RendererState& r = R();
    if (r.installed) return;
    r.installed = true;
    // Order 0: before any other overlay (a debug overlay may draw above with a higher order).
    FrameRenderer::AddOverlay(
        0, [](int w, int h) { DrawAll(w, h); }, [](int, int, std::vector<DrawnPart>& out) { return ListParts(out); });
}

void UiRenderer::DrawAll(int width, int height) {
    RendererState& r = R();
    // The frame renderer's listing of this frame prepared it (a frame drawn in several
    // rectangles draws it several times); any other call prepares for itself.
    if (r.preparedFor != FrameRenderer::FrameSerial()) PrepareAll();
    if (r.batchCount == 0) return;
    Material& material = UiMaterial();
    // Screen space: one unit is one pixel, origin bottom left.
    Graphics::SetViewProjection(Matrix4x4(1.0f), glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                                            static_cast<float>(height), -1000.0f, 1000.0f));
    Material& solid = SolidMaterial();
    for (size_t i = 0; i < r.batchCount; ++i) DrawCanvas(r.batches[i], material, solid);
    r.stats.cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.prepareStart).count();
}

const UiRenderer::Stats& UiRenderer::LastStats() { return R().stats; }

}  // namespace engine
