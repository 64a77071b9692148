/*
 * Keeps a box as its two extreme corners, from which centre, size and overlap are computed; boxes
 * that merely touch count as overlapping.
 */
#pragma once

#include "platform/engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

}  // namespace engine
