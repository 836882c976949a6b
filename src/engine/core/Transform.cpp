#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Built as translate * rotate * scale, so a point is scaled first, then turned, then moved.
Matrix4x4 Transform::LocalMatrix() const {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    return parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
    return parent_ ? Vector3(parent_->LocalToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    Change(localPosition_, parent_ ? Vector3(parent_->WorldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    Change(localRotation_, parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}
// Uses rotation only, so the length of d is kept whatever the scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }

void Transform::Rotate(const Vector3& e, Space space) {
    const Quaternion q = Euler(e);
    if (space == Space::Self)
        Change(localRotation_, localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = AngleAxis(degrees, axis);
    if (space == Space::Self)
        Change(localRotation_, localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Translate(const Vector3& d, Space space) {
    if (space == Space::Self)
        SetPosition(Position() + TransformDirection(d));
    else
        SetPosition(Position() + d);
}

void Transform::DetachFromParent() {
    if (!parent_) {
        World::RemoveRoot(this);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    Redraw::Mark();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    const bool wasActive = gameObject()->ActiveInHierarchy();
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        World::AddRoot(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        localScale_ =
            Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    Redraw::Mark();
    gameObject()->OnHierarchyChanged(wasActive);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->GetName() != head) continue;
        if (slash == std::string::npos) return c;
        // A failed deeper search moves on to the next child, so with two children named "a", the
        // path "a/b" still finds a "b" under the second.
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : World::Roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? 0 : static_cast<int>(it - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& sib = parent_ ? parent_->children_ : World::MutableRoots();
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    Redraw::Mark();
}

void Transform::SetAsLastSibling() {
    const auto& sib = parent_ ? parent_->children_ : World::Roots();
    SetSiblingIndex(static_cast<int>(sib.size()));
}

// The walk starts at this transform, so it counts as a child of itself; SetParent tests that case
// separately.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
