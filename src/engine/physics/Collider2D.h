#pragma once
// 2D colliders for point queries (Physics2D::OverlapPoint): box, circle and
// polygon, in the x-y plane of their object's transform.
// Lifecycle: OnEnable registers with Physics2D, OnDisable removes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    // Shape offset in the object's local space.
    Vector2 Offset() const { return offset_; }
    void SetOffset(const Vector2& o) { offset_ = o; }
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t) { isTrigger_ = t; }
    // True when the world point (x, y) lies inside the shape (edges included).
    virtual bool OverlapPoint(const Vector2& worldPoint) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

protected:
    // The world point in the object's local x-y plane.
    Vector2 ToLocal(const Vector2& worldPoint) const;

private:
    Vector2 offset_{0, 0};
    bool isTrigger_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    // Full width and height in local units (default 1 x 1).
    Vector2 Size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = glm::abs(s); }
    bool OverlapPoint(const Vector2& worldPoint) const override;

private:
    Vector2 size_{1, 1};
};

// A circle stays round under non-uniform scale: its radius takes the larger of
// the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0 ? -r : r; }
    bool OverlapPoint(const Vector2& worldPoint) const override;

private:
    float radius_ = 0.5f;
};

// One or more closed paths in local units; a point is inside when it is
// enclosed an odd number of times (so a second path inside the first is a hole).
class PolygonCollider2D : public Collider2D {
public:
    // The first path (default: a unit square centred on the origin).
    const std::vector<Vector2>& Points() const { return paths_.front(); }
    void SetPoints(std::vector<Vector2> points);
    int PathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int n);
    const std::vector<Vector2>& GetPath(int index) const { return paths_.at(index); }
    void SetPath(int index, std::vector<Vector2> points);
    bool OverlapPoint(const Vector2& worldPoint) const override;

private:
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
