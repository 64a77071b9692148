#pragma once

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderShape.h"

namespace engine {

// An oriented box in the object's local space, scaled by the object's lossy scale.
class BoxCollider : public Collider {
  public:
    Vec3 center{0};
    Vec3 size{1};

    ColliderShape WorldShape() const override;
};

}  // namespace engine
