#pragma once

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderShape.h"

namespace engine {

// A capsule in the object's local space along one axis (direction 0 = x, 1 = y, 2 = z).
// height is the full length, ends included; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
  public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape WorldShape() const override;
};

}  // namespace engine
