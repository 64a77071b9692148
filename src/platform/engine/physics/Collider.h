#pragma once

#include <cstdint>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Rigidbody;
struct ColliderShape;

// Base of the physics shapes. A collider takes part in physics while it is enabled and its
// object is active; disabling or destroying it ends its trigger contacts at once.
class Collider : public Component {
  public:
    bool isTrigger = false;

    // The rigid body on this object or the nearest one above it, or null. Looked up again
    // only once a component was added or removed, or an object moved or was (de)activated.
    Rigidbody* attachedRigidbody() const;
    // The collider's shape in world space under its object's current pose.
    virtual ColliderShape WorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t bodyComponents_ = 0, bodyHierarchy_ = 0;  // the versions it holds for
};

}  // namespace engine
