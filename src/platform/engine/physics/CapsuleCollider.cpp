/*
 * Turns the local capsule into a world segment and radius, the radius taking the larger scale
 * across the axis.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/engine/core/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    Vec3 s = glm::abs(t.lossyScale());
    int axis = std::clamp(direction, 0, 2);
    float r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Height 2 and radius 0.5 at scale 1 leave half = 0.5, a segment 1 long between the two ends.
    float half = std::max(0.0f, height * s[axis] * 0.5f - r);
    Vec3 dir(0);
    dir[axis] = 1.0f;
    Vec3 c = t.TransformPoint(center);
    Vec3 w = t.rotation() * dir * half;
    return ColliderShape::Capsule(c - w, c + w, r);
}

}  // namespace engine
