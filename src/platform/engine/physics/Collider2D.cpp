/*
 * Registers flat colliders with the 2D physics while they are enabled, and tests points against
 * them. The box test takes the point into local space, while the circle test takes the circle into
 * world space.
 */
#include "platform/engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() {
    game().Service<Physics2D>().Add(*this);
}

void Collider2D::OnDisable() {
    if (auto* p = game().FindService<Physics2D>()) p->Remove(*this);
}

bool BoxCollider2D::OverlapPoint(const Vec2& world) const {
    const Transform& t = transform();
    // Into the object's space at its own depth, where the box is axis-aligned.
    const Vec3 local = t.InverseTransformPoint(Vec3(world, t.position().z));
    const Vec2 d = Vec2(local) - offset;
    // The inverse transform has already undone turn and scale, so the unscaled size is the right
    // one to compare with.
    return std::fabs(d.x) <= size.x / 2.0f && std::fabs(d.y) <= size.y / 2.0f;
}

bool CircleCollider2D::OverlapPoint(const Vec2& world) const {
    const Transform& t = transform();
    const Vec2 center(t.TransformPoint(Vec3(offset, 0.0f)));
    const Vec3 scale = t.lossyScale();
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vec2 d = world - center;
    // Comparing squares avoids a square root; the edge counts as inside.
    return d.x * d.x + d.y * d.y <= r * r;
}

}  // namespace engine
