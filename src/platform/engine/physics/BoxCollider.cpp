/*
 * Builds the world box for a local one; absolute values keep the half extents non-negative under
 * mirrored scales.
 */
#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    return ColliderShape::Box(t.TransformPoint(center), t.rotation(),
                              glm::abs(size) * 0.5f * glm::abs(t.lossyScale()));
}

}  // namespace engine
