#pragma once

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderShape.h"

namespace engine {

// A sphere in the object's local space; the radius grows with the largest axis of the
// object's lossy scale.
class SphereCollider : public Collider {
  public:
    Vec3 center{0};
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace engine
