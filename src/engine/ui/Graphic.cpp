#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

void UiMesh::AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c) {
    const Vector2 p[4] = {{p0.x, p0.y}, {p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}};
    const Vector2 uv[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
    AddQuad(p, uv, c);
}

void UiMesh::AddQuad(const Vector2 p[4], const Vector2 uv[4], Color c) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], c});
    // Two triangles share the diagonal from corner 0 to corner 2; with four vertices already
    // present the indices are 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
    OnColorChanged();
}

Canvas* Graphic::GetCanvas() const {
    for (Transform* t = transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject()->Components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->Enabled()) return canvas;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

const UiMesh& Graphic::GetMesh(float scale) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->GetRect() : Rect{};
    // Read before building: if populating the mesh itself moves the atlas on, the stored number is
    // already old and the next call rebuilds.
    const uint64_t gen = UiAtlas::Get().Generation();
    if (dirty_ || r != lastRect_ || gen != lastAtlasGeneration_ || (DependsOnScale() && scale != lastScale_)) {
        mesh_.Clear();
        OnPopulateMesh(mesh_, r, scale);
        dirty_ = false;
        lastRect_ = r;
        lastScale_ = scale;
        lastAtlasGeneration_ = gen;
    }
    return mesh_;
}

}  // namespace engine
