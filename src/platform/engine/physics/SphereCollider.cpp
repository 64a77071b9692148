/*
 * Turns the local sphere into a world shape.
 */
#include "platform/engine/physics/SphereCollider.h"

#include <algorithm>

#include "platform/engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    // Absolute values keep a mirrored object's radius positive: scale (-2, 1, 1) with radius 0.5
    // gives 1.
    Vec3 s = glm::abs(t.lossyScale());
    return ColliderShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
