/*
 * Turns a profile edge into a mesh in two passes: CollectRings decides which rings exist, then
 * Build sweeps them into vertices and triangles and hands the finished arrays over. Awake hooks
 * UpdateMesh to the controller's shape changes and asks for the sine table to be filled for its
 * segment count. Build depends on that fill and leaves the mesh empty when the table is too short
 * for the segments requested.
 */
#include "lathe/TurningMeshBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "lathe/SinCosTable.h"

namespace spindle {

namespace {

// Collects one ring per smooth edge vertex and two per sharp corner.
void CollectRings(const std::vector<Vector2>& e, std::vector<TurningMeshBuilder::EdgeVertexProp>& rings) {
    const size_t count = e.size();
    rings.clear();
    // Reads e[1], so the edge needs two points; Build checks that before calling.
    rings.push_back({MathExtension::CrossWithNormalization(e[1] - e[0]), 0, 0});
    for (size_t i = 1; i + 1 < count; ++i) {
        const Vector2 in = e[i] - e[i - 1];
        const Vector2 out = e[i + 1] - e[i];
        const bool sharp = glm::dot(in, out) < 0.75f &&
                           MathExtension::NormalizeOutLength(in) + MathExtension::NormalizeOutLength(out) > 0.5f;
        rings.push_back({MathExtension::Cross(in), static_cast<int>(i), 0});
        // Both rings of a corner sit on the same edge vertex: the first ends the strip before it,
        // the second starts the next. Four edge vertices with a corner at 1 give rings on 0, 1, 1,
        // 2, 3 and three strips, one per segment.
        if (sharp) rings.push_back({MathExtension::Cross(out), static_cast<int>(i), 1});
    }
    rings.push_back(
        {MathExtension::CrossWithNormalization(e[count - 1] - e[count - 2]), static_cast<int>(count - 1), 0});
}

}  // namespace

void TurningMeshBuilder::Awake() {
    auto* c = GetComponent<TurningController>();
    controller = c;
    mesh = std::make_shared<engine::Mesh>();
    mesh->MarkDynamic();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->sharedMesh = mesh;
    if (c) {
        engine::Ref<TurningMeshBuilder> self(this);
        listener = c->AddPostShapeChangeAction([self] {
            if (self) self->UpdateMesh();
        });
        SinCosTable::Calculate(c->circumferenceSegmentCount);
    }
}

void TurningMeshBuilder::OnDestroy() {
    if (controller) controller->RemovePostShapeChangeAction(listener);
}

void TurningMeshBuilder::UpdateMesh() {
    if (!controller) return;
    const Vector3 local = transform()->LocalPosition();
    Build(*mesh, controller->Edge(), local.x, local.y, controller->width, controller->height,
          controller->circumferenceSegmentCount, rings);
}

void TurningMeshBuilder::Build(engine::Mesh& mesh, const std::vector<Vector2>& e, float x0, float y0, float width,
                               float height, int n, std::vector<EdgeVertexProp>& rings) {
    // Cleared before the checks, so input that can't be built leaves an empty mesh and not the
    // previous shape.
    mesh.Clear();
    if (e.size() < 2) return;
    // The table keeps the size of its first fill; never read past it.
    if (n < 0 || n + 1 > SinCosTable::Count()) return;
    CollectRings(e, rings);
    const int ringCount = static_cast<int>(rings.size());
    const int stride = n + 1;
    // Each cap takes a centre and n + 1 rim copies, hence 2n + 4; with n = 50 a ring has 51
    // vertices and the caps add 104.
    const size_t vertexCount = rings.size() * static_cast<size_t>(stride) + 2 * static_cast<size_t>(n) + 4;
    std::vector<Vector3> positions(vertexCount);
    std::vector<Vector2> uv0(vertexCount), uv1(vertexCount, Vector2(0, 0));
    // Every index is written below: L - 1 strips of n quads and two fans of n.
    std::vector<int> triangles(static_cast<size_t>(6 * n) * e.size());
    Vector3* pos = positions.data();
    Vector2* t0 = uv0.data();
    Vector2* t1 = uv1.data();
    int* tri = triangles.data();
    const float* sinv = SinCosTable::sinValues.data();
    const float* cosv = SinCosTable::cosValues.data();
    const float invN = 1.0f / static_cast<float>(n);
    const float invHeight = 1.0f / height;

    for (int k = 0; k < ringCount; ++k) {
        const EdgeVertexProp& ring = rings[static_cast<size_t>(k)];
        const Vector2 p = e[static_cast<size_t>(ring.edgeIndex)];
        const float x = p.x - x0, r = p.y - y0;
        const float u = ((p.x - e[0].x) / width) * 0.8f + 0.1f;
        const Vector2 second(0.0f, r * invHeight);
        const int base = k * stride;
        for (int idx = 0; idx <= n; ++idx) {
            pos[base + idx] = {x, r * sinv[idx], r * cosv[idx]};
            t0[base + idx] = {u, (static_cast<float>(idx) * invN) * 0.8f};
            t1[base + idx] = second;
        }
        if (k == 0 || ring.skip != 0) continue;
        for (int idx = 0; idx < n; ++idx) {
            const int j = base + idx;
            // j - n - 1 is the same step on the ring before, j - n the step after it. No quad
            // wraps from n back to 0: idx n has its own vertices with v 0.8, where idx 0 has v 0.
            tri[0] = j, tri[1] = j + 1, tri[2] = j - n - 1;
            tri[3] = j - n - 1, tri[4] = j + 1, tri[5] = j - n;
            tri += 6;
        }
    }

    // End caps: fans from a centre on the axis to copies of the first and
    // last rings, with their own texture discs.
    const int c0 = ringCount * stride;
    const int c1 = c0 + n + 2;
    const int lastRing = (ringCount - 1) * stride;
    pos[c0] = {e.front().x - x0, 0, 0};
    t0[c0] = {0.1f, 0.9f};
    pos[c1] = {e.back().x - x0, 0, 0};
    t0[c1] = {0.9f, 0.9f};
    for (int idx = 0; idx <= n; ++idx) {
        const int a = c0 + 1 + idx, b = c1 + 1 + idx;
        pos[a] = pos[idx];
        // A radius of 0.09 keeps this disc within v 0.81..0.99, clear of the turned surface, whose
        // v ends at 0.8.
        t0[a] = {0.1f + 0.09f * cosv[idx], 0.9f + 0.09f * sinv[idx]};
        pos[b] = pos[lastRing + idx];
        t0[b] = {0.9f + 0.09f * cosv[idx], 0.9f + 0.09f * sinv[idx]};
    }
    // tri carries on where the strips stopped, and the two fans fill the remaining 6n indices. The
    // second fan swaps its rim vertices so that the caps face opposite ways along the axis.
    for (int idx = 0; idx < n; ++idx, tri += 3) tri[0] = c0, tri[1] = c0 + 1 + idx, tri[2] = c0 + 2 + idx;
    for (int idx = 0; idx < n; ++idx, tri += 3) tri[0] = c1, tri[1] = c1 + 2 + idx, tri[2] = c1 + 1 + idx;

    mesh.SetVertices(std::move(positions));
    mesh.SetUV(0, std::move(uv0));
    mesh.SetUV(1, std::move(uv1));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
}

}  // namespace spindle
