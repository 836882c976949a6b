#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAtlas.h"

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

const char* kUiFs = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color;
}
)";

struct RendererState {
    bool installed = false;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture2D> atlas;
    uint64_t atlasGeneration = 0;
    UiRenderer::Stats stats;
    std::vector<UiDrawItem> items;
};
RendererState& R() {
    static auto* r = new RendererState;
    return *r;
}

Material& UiMaterial() {
    RendererState& r = R();
    if (!r.material) {
        // Over everything the cameras drew: no depth test, both faces, alpha blended.
        const RenderState state{BlendMode::Alpha, CullMode::Off, CompareFunc::Always, false, true};
        auto shader = Shader::Find("UI/Default");
        if (!shader) {
            shader = Shader::Create("UI/Default", kUiVs, kUiFs, state, RenderQueue::Overlay);
            Shader::Register(shader);
        }
        r.material = std::make_shared<Material>(shader);
        r.material->SetName("UI/Default");
    }
    return *r.material;
}

// The atlas texture, brought up to date with the CPU atlas.
Texture2D* AtlasTexture() {
    RendererState& r = R();
    UiAtlas& a = UiAtlas::Get();
    if (!r.atlas || r.atlas->Width() != a.Width() || r.atlas->Height() != a.Height()) {
        if (!r.atlas) {
            r.atlas = std::make_shared<Texture2D>(a.Width(), a.Height());
            r.atlas->SetName("UI atlas");
            r.atlas->SetWrapMode(TextureWrapMode::Clamp);
            r.atlas->SetFilterMode(FilterMode::Bilinear);
        } else {
            r.atlas->Reinitialize(a.Width(), a.Height());
        }
        r.atlas->SetPixels(0, 0, a.Width(), a.Height(), a.Pixels().data());
        int y0, y1;
        a.TakeDirtyRows(y0, y1);
        return r.atlas.get();
    }
    int y0 = 0, y1 = 0;
    if (a.TakeDirtyRows(y0, y1))
        r.atlas->SetPixels(0, y0, a.Width(), y1 - y0 + 1, a.Pixels().data() + static_cast<size_t>(y0) * a.Width() * 4);
    return r.atlas.get();
}

PixelRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.xMin())), y0 = static_cast<int>(std::floor(r.yMin()));
    const int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawCanvas(Canvas& canvas, Material& material) {
    RendererState& r = R();
    r.items.clear();
    canvas.Collect(r.items);
    const float scale = canvas.RootCanvas()->ScaleFactor();
    bool scissorOn = false;
    PixelRect scissor;
    Texture* lastTexture = nullptr;
    bool first = true;
    for (const UiDrawItem& item : r.items) {
        Graphic* g = item.graphic;
        const UiMesh& mesh = g->GetMesh(scale);
        if (mesh.Empty() || item.alpha <= 0) continue;
        if (item.clipped) {
            const PixelRect want = ToPixels(item.clip);
            if (want.width == 0 || want.height == 0) continue;
            if (!scissorOn || !(want == scissor)) {
                Graphics::SetScissor(&want);
                scissor = want;
                scissorOn = true;
            }
        } else if (scissorOn) {
            Graphics::SetScissor(nullptr);
            scissorOn = false;
        }
        Texture* tex = const_cast<Texture*>(g->MainTexture());
        if (!tex) tex = AtlasTexture();
        if (first || tex != lastTexture) ++r.stats.textureSwitches;
        first = false;
        lastTexture = tex;

        const Matrix4x4 m = g->transform()->LocalToWorldMatrix();
        const Color tint = g->Tint();
        const Color mul(tint.r, tint.g, tint.b, tint.a * item.alpha);
        auto vertex = [&](uint32_t i) {
            const UiVertex& v = mesh.vertices[i];
            return SpriteVertex{Vector3(m * Vector4(v.position, 0, 1)), v.uv, v.color * mul};
        };
        const auto& idx = mesh.indices;
        for (size_t i = 0; i + 2 < idx.size();) {
            const uint32_t b = idx[i];
            // The quads every builder emits go out as quads; anything else as triangles.
            if (i + 5 < idx.size() && idx[i + 1] == b + 1 && idx[i + 2] == b + 2 && idx[i + 3] == b &&
                idx[i + 4] == b + 2 && idx[i + 5] == b + 3) {
                const SpriteVertex q[4] = {vertex(b), vertex(b + 1), vertex(b + 2), vertex(b + 3)};
                SpriteBatch::AddQuad(material, tex, q);
                i += 6;
            } else {
                const SpriteVertex t[3] = {vertex(idx[i]), vertex(idx[i + 1]), vertex(idx[i + 2])};
                SpriteBatch::AddTriangle(material, tex, t);
                i += 3;
            }
        }
        ++r.stats.graphics;
        r.stats.vertices += static_cast<int>(mesh.vertices.size());
    }
    SpriteBatch::Flush();
    if (scissorOn) Graphics::SetScissor(nullptr);
}
}  // namespace

void UiRenderer::Install() {
    RendererState& r = R();
    if (r.installed) return;
    r.installed = true;
    // Order 0: before any other overlay (a debug overlay may draw above with a higher order).
    FrameRenderer::AddOverlay(0, [](int w, int h) { DrawAll(w, h); });
}

void UiRenderer::DrawAll(int width, int height) {
    RendererState& r = R();
    r.stats = {};
    const auto canvases = Canvas::DrawOrder();
    if (canvases.empty()) return;
    Material& material = UiMaterial();
    // Screen space: one unit is one pixel, origin bottom left.
    Graphics::SetViewProjection(Matrix4x4(1.0f), glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                                            static_cast<float>(height), -1000.0f, 1000.0f));
    for (Canvas* c : canvases) {
        DrawCanvas(*c, material);
        ++r.stats.canvases;
    }
}

const UiRenderer::Stats& UiRenderer::LastStats() { return R().stats; }

}  // namespace engine
