#include "lathe/TurningMeshBuilder.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One ring's vertices. Four at a time where the vector unit allows it (the
// same products and sums, so the same values), the rest one by one.
void WriteRing(Vector3* __restrict pos, Vector3* __restrict nor, Vector2* __restrict t0, Vector2* __restrict t1,
               const float* __restrict sinv, const float* __restrict cosv, float invN, int n, float x, float r,
               Vector3 normal, float u, Vector2 second) {
    int idx = 0;
#if defined(__SSE2__)
    static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Vector2) == 2 * sizeof(float));
    float* p = &pos->x;
    float* q = &nor->x;
    float* a = &t0->x;
    float* b = &t1->x;
    const __m128 vx = _mm_set1_ps(x), vr = _mm_set1_ps(r), nx = _mm_set1_ps(normal.x), ny = _mm_set1_ps(normal.y),
                 nz = _mm_set1_ps(normal.z), vu = _mm_set1_ps(u), vn = _mm_set1_ps(invN), scale = _mm_set1_ps(0.8f);
    const __m128 pair = _mm_setr_ps(second.x, second.y, second.x, second.y);
    // (x, y, z) of four vertices from three lanes-of-four, laid end to end.
    auto store3 = [](float* out, __m128 X, __m128 Y, __m128 Z) {
        const __m128 xy0 = _mm_unpacklo_ps(X, Y), xy1 = _mm_unpackhi_ps(X, Y);
        const __m128 zx0 = _mm_unpacklo_ps(Z, X), zx1 = _mm_unpackhi_ps(Z, X);
        const __m128 yz0 = _mm_unpacklo_ps(Y, Z), yz1 = _mm_unpackhi_ps(Y, Z);
        _mm_storeu_ps(out, _mm_shuffle_ps(xy0, zx0, _MM_SHUFFLE(3, 0, 1, 0)));
        _mm_storeu_ps(out + 4, _mm_shuffle_ps(yz0, xy1, _MM_SHUFFLE(1, 0, 3, 2)));
        _mm_storeu_ps(out + 8, _mm_shuffle_ps(zx1, yz1, _MM_SHUFFLE(3, 2, 3, 0)));
    };
    for (; idx + 4 <= n + 1; idx += 4) {
        const __m128 s = _mm_loadu_ps(sinv + idx), c = _mm_loadu_ps(cosv + idx);
        store3(p + 3 * idx, vx, _mm_mul_ps(vr, s), _mm_mul_ps(vr, c));
        store3(q + 3 * idx, nx, _mm_add_ps(_mm_mul_ps(ny, s), _mm_mul_ps(nz, c)),
               _mm_sub_ps(_mm_mul_ps(ny, c), _mm_mul_ps(nz, s)));
        const __m128 v =
            _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(idx, idx + 1, idx + 2, idx + 3)), vn), scale);
        _mm_storeu_ps(a + 2 * idx, _mm_unpacklo_ps(vu, v));
        _mm_storeu_ps(a + 2 * idx + 4, _mm_unpackhi_ps(vu, v));
        _mm_storeu_ps(b + 2 * idx, pair);
        _mm_storeu_ps(b + 2 * idx + 4, pair);
    }
#endif
    for (; idx <= n; ++idx) {
        const float s = sinv[idx], c = cosv[idx];
        pos[idx] = {x, r * s, r * c};
        nor[idx] = {normal.x, normal.y * s + normal.z * c, normal.y * c - normal.z * s};
        t0[idx] = {u, (static_cast<float>(idx) * invN) * 0.8f};
        t1[idx] = second;
    }
}

// The quads from the ring at `base` back to the ring before it, two at a
// time where the vector unit allows it.
void WriteStrip(int* __restrict tri, int base, int n) {
    int idx = 0;
#if defined(__SSE2__)
    const __m128i o0 = _mm_setr_epi32(0, 1, -n - 1, -n - 1), o1 = _mm_setr_epi32(1, -n, 1, 2),
                  o2 = _mm_setr_epi32(-n, -n, 2, 1 - n);
    for (; idx + 2 <= n; idx += 2) {
        const __m128i j = _mm_set1_epi32(base + idx);
        auto* q = reinterpret_cast<__m128i*>(tri + 6 * idx);
        _mm_storeu_si128(q, _mm_add_epi32(j, o0));
        _mm_storeu_si128(q + 1, _mm_add_epi32(j, o1));
        _mm_storeu_si128(q + 2, _mm_add_epi32(j, o2));
    }
#endif
    for (; idx < n; ++idx) {
        const int j = base + idx;
        int* q = tri + 6 * idx;
        q[0] = j, q[1] = j + 1, q[2] = j - n - 1;
        q[3] = j - n - 1, q[4] = j + 1, q[5] = j - n;
    }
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
          controller->circumferenceSegmentCount, rings, &grainRuns);
    grainRunsVersion = mesh->Version();
}

namespace {

// The grain a strip between two rings shows, from the rings' normals (along
// the axis, out from it, along the turn); each vertex's normal is its ring's
// turned by 0 or one step (cos c, sin s). The shader's endness is 0 below
// |normal.x| 0.55 and 1 above 0.92; a pixel's normal is a normalised blend of
// its triangle's, whose length is at least the square root of their smallest
// pairwise dot product, so the bounds hold for every pixel of the strip.
Grain StripGrain(const Vector3& a, const Vector3& b, float c, float s) {
    const float ca = a.y * a.y + a.z * a.z, cb = b.y * b.y + b.z * b.z;
    const float across = a.y * b.y + a.z * b.z, turn = std::abs(a.y * b.z - a.z * b.y);
    const float along = a.x * b.x;
    if (a.x * a.x + ca < 0.98f || b.x * b.x + cb < 0.98f) return Grain::Both;  // no normal
    const float minDot =
        std::min({a.x * a.x + ca * c, b.x * b.x + cb * c, along + across, along + across * c - turn * s});
    if (minDot <= 0.5f) return Grain::Both;
    if (std::max(std::abs(a.x), std::abs(b.x)) <= 0.54f * std::sqrt(minDot)) return Grain::Side;
    if (along > 0 && std::min(std::abs(a.x), std::abs(b.x)) >= 0.93f) return Grain::End;
    return Grain::Both;
}

void AddRun(std::vector<GrainRun>& runs, Grain grain, int first, int count) {
    if (!runs.empty() && runs.back().grain == grain)
        runs.back().count += count;
    else
        runs.push_back({first, count, grain});
}

// Past a handful of draws, the shortest one-grain runs show both grains
// instead (and join their neighbours) until few enough are left. The caps, the
// last run, are few indices but much of the picture: they stay.
void SettleRuns(std::vector<GrainRun>& runs) {
    constexpr size_t kMostRuns = 8;
    while (runs.size() > kMostRuns) {
        size_t shortest = runs.size();
        for (size_t i = 0; i + 1 < runs.size(); ++i)
            if (runs[i].grain != Grain::Both && (shortest == runs.size() || runs[i].count < runs[shortest].count))
                shortest = i;
        if (shortest == runs.size()) break;  // all Both: already one run
        runs[shortest].grain = Grain::Both;
        size_t kept = 0;
        for (const GrainRun& r : runs) {
            if (kept > 0 && runs[kept - 1].grain == r.grain)
                runs[kept - 1].count += r.count;
            else
                runs[kept++] = r;
        }
        runs.resize(kept);
    }
}

}  // namespace

void TurningMeshBuilder::Build(engine::Mesh& mesh, const std::vector<Vector2>& e, float x0, float y0, float width,
                               float height, int n, std::vector<EdgeVertexProp>& rings,
                               std::vector<GrainRun>* grainRuns) {
    if (grainRuns) grainRuns->clear();
    if (!mesh.Colors().empty()) mesh.SetColors({});
    engine::Mesh::Arrays out = mesh.BeginWrite();
    auto empty = [&] {
        out.vertices.clear(), out.normals.clear(), out.uv0.clear(), out.uv1.clear(), out.indices.clear();
        mesh.EndWrite(engine::Bounds{});
    };
    if (e.size() < 2) return empty();
    // The table keeps the size of its first fill; never read past it.
    if (n < 0 || n + 1 > SinCosTable::Count()) return empty();
    CollectRings(e, rings);
    const int ringCount = static_cast<int>(rings.size());
    const int stride = n + 1;
    const size_t vertexCount = rings.size() * static_cast<size_t>(stride) + 2 * static_cast<size_t>(n) + 4;
    // Resizing keeps the storage of the last rebuild; every entry is written
    // below, L - 1 strips of n quads and two fans of n filling the indices.
    out.vertices.resize(vertexCount);
    out.normals.resize(vertexCount);
    out.uv0.resize(vertexCount);
    out.uv1.resize(vertexCount);
    out.indices.resize(static_cast<size_t>(6 * n) * e.size());
    Vector3* pos = out.vertices.data();
    Vector3* nor = out.normals.data();
    Vector2* t0 = out.uv0.data();
    Vector2* t1 = out.uv1.data();
    int* tri = out.indices.data();
    const float* sinv = SinCosTable::sinValues.data();
    const float* cosv = SinCosTable::cosValues.data();
    const float invN = 1.0f / static_cast<float>(n);
    const float invHeight = 1.0f / height;
    // The quads between two rings span one table step; a triangle's area
    // weights its normal, and the diagonal gives each vertex a slight lean
    // along the turn, tan(step / 2) of the ring's difference below.
    const float lean = n > 0 ? sinv[1] / (1.0f + cosv[1]) : 0.0f;
    float sMin = 0, sMax = 0, cMin = 0, cMax = 0;  // 0: the caps' centres
    for (int idx = 0; idx <= n; ++idx) {
        sMin = std::min(sMin, sinv[idx]), sMax = std::max(sMax, sinv[idx]);
        cMin = std::min(cMin, cosv[idx]), cMax = std::max(cMax, cosv[idx]);
    }
    auto ringX = [&](int k) { return e[static_cast<size_t>(rings[static_cast<size_t>(k)].edgeIndex)].x - x0; };
    auto ringR = [&](int k) { return e[static_cast<size_t>(rings[static_cast<size_t>(k)].edgeIndex)].y - y0; };
    float xMin = ringX(0), xMax = xMin, rMin = ringR(0), rMax = rMin;
    Vector3 lastNormal(0);
    int* const firstTri = tri;

    for (int k = 0; k < ringCount; ++k) {
        const EdgeVertexProp& ring = rings[static_cast<size_t>(k)];
        const Vector2 p = e[static_cast<size_t>(ring.edgeIndex)];
        const float x = p.x - x0, r = p.y - y0;
        xMin = std::min(xMin, x), xMax = std::max(xMax, x);
        rMin = std::min(rMin, r), rMax = std::max(rMax, r);
        // The normal from the profile: the strips to the rings before and
        // after, each weighted as its triangles' areas weight it, in the
        // plane through the axis (along x, out from the axis, along the turn).
        float nx = 0, nr = 0, nt = 0;
        if (k > 0 && ring.skip == 0) {
            const float xa = ringX(k - 1), ra = ringR(k - 1);
            const float w = 2.0f * r + ra;
            nx -= w * (r - ra), nr += w * (x - xa), nt -= lean * (x - xa) * ra;
        }
        if (k + 1 < ringCount && rings[static_cast<size_t>(k) + 1].skip == 0) {
            const float xb = ringX(k + 1), rb = ringR(k + 1);
            const float w = 2.0f * r + rb;
            nx -= w * (rb - r), nr += w * (xb - x), nt += lean * (xb - x) * rb;
        }
        const float len = std::sqrt(nx * nx + nr * nr + nt * nt);
        if (len > 0)
            nx /= len, nr /= len, nt /= len;
        else
            nx = nr = nt = 0;

        const float u = ((p.x - e[0].x) / width) * 0.8f + 0.1f;
        const Vector2 second(0.0f, r * invHeight);
        const int base = k * stride;
        WriteRing(pos + base, nor + base, t0 + base, t1 + base, sinv, cosv, invN, n, x, r, Vector3(nx, nr, nt), u,
                  second);
        const Vector3 normal(nx, nr, nt), before = lastNormal;
        lastNormal = normal;
        if (k == 0 || ring.skip != 0) continue;
        if (grainRuns)
            AddRun(*grainRuns, n > 0 ? StripGrain(before, normal, cosv[1], sinv[1]) : Grain::Both,
                   static_cast<int>(tri - firstTri), 6 * n);
        WriteStrip(tri, base, n);
        tri += 6 * n;
    }
    // The caps face along the axis: end grain only.
    if (grainRuns) {
        AddRun(*grainRuns, Grain::End, static_cast<int>(tri - firstTri), 6 * n);
        SettleRuns(*grainRuns);
    }

    // End caps: fans from a centre on the axis to copies of the first and
    // last rings, with their own texture discs. A cap is flat, facing out
    // along the axis, and collapses (no normal) when its ring is on the axis.
    const int c0 = ringCount * stride;
    const int c1 = c0 + n + 2;
    const int lastRing = (ringCount - 1) * stride;
    const Vector3 n0 = ringR(0) != 0 ? Vector3(-1, 0, 0) : Vector3(0);
    const Vector3 n1 = ringR(ringCount - 1) != 0 ? Vector3(1, 0, 0) : Vector3(0);
    pos[c0] = {e.front().x - x0, 0, 0};
    nor[c0] = n0;
    t0[c0] = {0.1f, 0.9f};
    t1[c0] = {0, 0};
    pos[c1] = {e.back().x - x0, 0, 0};
    nor[c1] = n1;
    t0[c1] = {0.9f, 0.9f};
    t1[c1] = {0, 0};
    for (int idx = 0; idx <= n; ++idx) {
        const int a = c0 + 1 + idx, b = c1 + 1 + idx;
        pos[a] = pos[idx];
        nor[a] = n0;
        t0[a] = {0.1f + 0.09f * cosv[idx], 0.9f + 0.09f * sinv[idx]};
        t1[a] = {0, 0};
        pos[b] = pos[lastRing + idx];
        nor[b] = n1;
        t0[b] = {0.9f + 0.09f * cosv[idx], 0.9f + 0.09f * sinv[idx]};
        t1[b] = {0, 0};
    }
    for (int idx = 0; idx < n; ++idx, tri += 3) tri[0] = c0, tri[1] = c0 + 1 + idx, tri[2] = c0 + 2 + idx;
    for (int idx = 0; idx < n; ++idx, tri += 3) tri[0] = c1, tri[1] = c1 + 2 + idx, tri[2] = c1 + 1 + idx;

    // The extent without a pass over the vertices: every vertex is a ring
    // radius times a table entry (or a cap centre), and rounding keeps the
    // products in order, so the corners of the ranges give the same box.
    auto lowest = [](float a, float b, float c, float d) { return std::min(std::min(a, b), std::min(c, d)); };
    auto highest = [](float a, float b, float c, float d) { return std::max(std::max(a, b), std::max(c, d)); };
    const Vector3 lo(xMin, lowest(rMin * sMin, rMin * sMax, rMax * sMin, rMax * sMax),
                     lowest(rMin * cMin, rMin * cMax, rMax * cMin, rMax * cMax));
    const Vector3 hi(xMax, highest(rMin * sMin, rMin * sMax, rMax * sMin, rMax * sMax),
                     highest(rMin * cMin, rMin * cMax, rMax * cMin, rMax * cMax));
    engine::Bounds bounds;
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
    mesh.EndWrite(bounds);
}

}  // namespace spindle
