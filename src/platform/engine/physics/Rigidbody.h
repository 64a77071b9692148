#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// A body the physics moves each fixed step: position += velocity × fixed delta (and gravity
// when useGravity), unless kinematic. Forces added since the last step change the velocity by
// force / mass × fixed delta at the next step, then are cleared. Contacts are not resolved;
// colliders only report trigger overlaps. A collider on this object or a child belongs to this
// body.
class Rigidbody : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = false;
    Vec3 velocity{0};
    Vec3 angularVelocity{0};  // degrees per second around each world axis
    float mass = 1.0f;

    void AddForce(const Vec3& force) { force_ += force; }
    // The forces added since the last step, taken (and cleared) by the physics.
    Vec3 TakeForce() {
        const Vec3 f = force_;
        force_ = Vec3(0);
        return f;
    }

    void OnEnable() override;

  private:
    Vec3 force_{0};
};

}  // namespace engine
