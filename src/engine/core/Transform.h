#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the
// hierarchy itself. Every GameObject has exactly one, created with it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Redraw.h"
#include "engine/math/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { Change(localPosition_, p); }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { Change(localRotation_, q); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { Change(localScale_, s); }
    Vector3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { Change(localRotation_, Euler(e)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    // Multiplies the scales per axis up the chain and ignores rotation, so it is only approximate
    // under a rotated parent with uneven scale.
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;

    // The three axis getters turn a unit axis by the world rotation, so scale does not change
    // their length.
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

    // Rotates by Euler angles in degrees, in local (Self) or world axes.
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);

    Transform* Parent() const { return parent_; }
    // Reparents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Returns the live list; reparenting or reordering a child while iterating over it invalidates
    // the iterators.
    const std::vector<Transform*>& Children() const { return children_; }
    // Direct child by name, or a path "a/b/c".
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

protected:
    // Sets a field that shapes the picture; a real change asks for the next frame to be drawn.
    template <typename T>
    static void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Redraw::Mark();
    }

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    Vector3 localPosition_{0, 0, 0};
    // The real part comes first, so this is the identity rotation.
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // Null for a root, which World lists instead.
    Transform* parent_ = nullptr;
    // The order here is the sibling order. Each entry's parent_ must point back to this transform,
    // so both sides change together.
    std::vector<Transform*> children_;
};

}  // namespace engine
