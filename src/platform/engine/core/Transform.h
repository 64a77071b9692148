#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class GameObject;

// Position, rotation and scale of an object, local to its parent, with ordered children.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition = Vec3(0);
    Quat localRotation = Quat(1, 0, 0, 0);
    Vec3 localScale = Vec3(1);

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return Quaternion::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quaternion::Euler(e)); }
    Vec3 localEulerAngles() const { return Quaternion::EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vec3& e) { localRotation = Quaternion::Euler(e); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vector3::forward; }
    Vec3 right() const { return rotation() * Vector3::right; }
    Vec3 up() const { return rotation() * Vector3::up; }

    // Turns by Euler angles around the object's own axes (relativeToWorld: the world's).
    void Rotate(const Vec3& euler, bool relativeToWorld = false);
    void Rotate(const Vec3& axis, float degrees, bool relativeToWorld = false);
    void Translate(const Vec3& delta, bool relativeToWorld = false);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vector3::up);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    Transform* parent() const { return parent_; }
    Transform& root();
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for this many children, so that adding them later allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // Direct child by name, or a path "a/b".
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

  private:
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
