#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// A body the physics moves each fixed step: position += velocity × fixed delta (and gravity
// when useGravity), unless kinematic. Contacts are not resolved; colliders only report
// trigger overlaps. A collider on this object or a child belongs to this body.
class Rigidbody : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = false;
    Vec3 velocity{0};
    Vec3 angularVelocity{0};  // degrees per second around each world axis

    void OnEnable() override;
};

}  // namespace engine
