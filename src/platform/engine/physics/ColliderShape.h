#pragma once

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// A collider's shape in world space. Spheres use center and radius; boxes center, rotation
// and halfExtents; capsules the segment from pointA to pointB and radius.
struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    Vec3 center{0};
    float radius = 0;
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0};
    Vec3 pointA{0};
    Vec3 pointB{0};

    static ColliderShape Sphere(const Vec3& center, float radius);
    static ColliderShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static ColliderShape Capsule(const Vec3& a, const Vec3& b, float radius);
};

// An axis-aligned box around a world shape (a little larger: touching shapes overlap).
Bounds BoundsOf(const ColliderShape& shape);

// Overlap of two world shapes; touching counts. Sphere and capsule pairs are exact, boxes by
// the separating-axis test; a capsule against a box by searching along the capsule's segment
// for the point nearest the box (the distance is convex along it, so the search converges).
bool Overlaps(const ColliderShape& a, const ColliderShape& b);

}  // namespace engine
