/*
 * Answers whether a world point lies in a box, circle or polygon. Enabling a collider adds it to
 * the Physics2D list, whose queries then call OverlapPoint on it. Box and polygon bring the point
 * into local space through ToLocal and subtract the offset, while the circle is tested in world
 * space.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }
// The list holds raw pointers, so the collider must leave it before its memory goes; removing one
// that has already left does nothing.
Collider2D::~Collider2D() { Physics2D::Unregister(this); }

Vector2 Collider2D::ToLocal(const Vector2& worldPoint) const {
    // Project along the object's local z so a tilted or offset-in-z object
    // still answers for the point seen straight on.
    const Matrix4x4 w2l = transform()->WorldToLocalMatrix();
    const Vector4 p = w2l * Vector4(worldPoint.x, worldPoint.y, 0, 1);
    const Vector4 dir = w2l * Vector4(0, 0, 1, 0);
    // dir is the world z axis seen in local space. When it runs parallel to the local plane there
    // is no single meeting point, so the local z is just dropped.
    if (std::fabs(dir.z) < 1e-6f) return {p.x, p.y};
    // Solves p.z + dir.z * t = 0. An unrotated, unscaled object at z = 5 has p.z = -5 and dir.z =
    // 1, so t is 5.
    const float t = -p.z / dir.z;
    return {p.x + dir.x * t, p.y + dir.y * t};
}

bool BoxCollider2D::OverlapPoint(const Vector2& worldPoint) const {
    const Vector2 d = glm::abs(ToLocal(worldPoint) - Offset());
    return d.x <= size_.x * 0.5f && d.y <= size_.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(const Vector2& worldPoint) const {
    const Vector3 c = transform()->TransformPoint(Vector3(Offset(), 0));
    const Vector3 s = transform()->LossyScale();
    // Radius 0.5 under scale (2, -3) gives 1.5; the absolute values keep mirrored objects working.
    const float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vector2 d = worldPoint - Vector2(c.x, c.y);
    return glm::dot(d, d) <= r * r;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) { paths_.front() = std::move(points); }

// At least one path is kept, because Points and SetPoints use front().
void PolygonCollider2D::SetPathCount(int n) { paths_.resize(static_cast<size_t>(std::max(1, n))); }

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
}

namespace {

bool OnSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a, ap = p - a;
    const float cross = ab.x * ap.y - ab.y * ap.x;
    const float len2 = glm::dot(ab, ab);
    // The cross product is edge length times distance from the line, so edges of length 1 or more
    // accept points within 1e-5 units.
    if (std::fabs(cross) > 1e-5f * std::max(1.0f, std::sqrt(len2))) return false;
    const float t = glm::dot(ap, ab);
    return t >= 0 && t <= len2;
}

}  // namespace

bool PolygonCollider2D::OverlapPoint(const Vector2& worldPoint) const {
    const Vector2 p = ToLocal(worldPoint) - Offset();
    // One flag runs through all the paths, which is what turns an inner path into a hole. A point
    // on a hole's edge still counts as a hit.
    bool inside = false;
    for (const auto& path : paths_) {
        const size_t n = path.size();
        if (n < 3) continue;
        // j trails i and starts at the last point, so the closing edge is tested too.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2& a = path[i];
            const Vector2& b = path[j];
            if (OnSegment(p, a, b)) return true;
            // Crossing test: count edges that straddle the point's row to its right.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine
