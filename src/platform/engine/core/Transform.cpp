/*
 * Derives world poses by walking up the parent chain on each call; only local position, rotation
 * and scale are stored. World setters convert back into the parent's space, and SetParent builds
 * on them to keep an object in place while the links on both sides change. A transform without a
 * parent treats its local values as world values.
 */
#include "platform/engine/core/Transform.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"

namespace engine {

Vec3 Transform::position() const {
    if (!parent_) return localPosition;
    return parent_->TransformPoint(localPosition);
}

void Transform::SetPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// Multiplies scales axis by axis up the chain and leaves rotations out, so under rotated, unevenly
// scaled parents it is only an approximation.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // The order is scale, rotate, then move: with scale 2, no rotation and position (5,0,0), local
    // (1,0,0) becomes (7,0,0) in the parent's space.
    Vec3 p = localRotation * (localScale * local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse: outermost parent first, then this object's offset,
    // rotation and scale.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 q = glm::inverse(localRotation) * (p - localPosition);
    // An axis scaled to 0 has no inverse; it yields 0 instead of dividing by zero.
    auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    return {q.x * safe(localScale.x), q.y * safe(localScale.y), q.z * safe(localScale.z)};
}

void Transform::Rotate(const Vec3& euler, bool relativeToWorld) {
    Quat q = Quaternion::Euler(euler);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (relativeToWorld) {
        SetRotation(q * rotation());
    } else {
        localRotation = localRotation * q;
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, bool relativeToWorld) {
    Quat q = Quaternion::AngleAxis(degrees, axis);
    if (relativeToWorld) {
        SetRotation(q * rotation());
    } else {
        localRotation = localRotation * q;
    }
}

void Transform::Translate(const Vec3& delta, bool relativeToWorld) {
    SetPosition(position() + (relativeToWorld ? delta : TransformDirection(delta)));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 dir = worldPoint - position();
    // A point this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object there would close a loop and make every
    // upward walk endless. The call then changes nothing.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // no cycles
    }
    // The world pose must be read before parent_ changes, as it is computed through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    gameObject().HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent of scale 2 gives local 3; under a parent axis of 0 the
        // world value is kept as the local one.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() == head && !c->gameObject().destroyed()) {
            if (slash == std::string_view::npos) return c;
            // A miss below this child does not end the search: a later sibling of the same name
            // may hold the rest of the path.
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after removal: moving A to 1 in A, B, C leaves B, C and then gives
    // B, A, C. Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Counts a transform as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace engine
