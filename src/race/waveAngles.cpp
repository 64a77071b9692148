/*
 * Copies two objects' rotations into the water material every frame.
 */
#include "race/waveAngles.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Material.h"

namespace race {

namespace {
// The quaternion's raw components are passed on, not Euler angles or a direction vector.
engine::Vec4 AsVector(const engine::Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
}  // namespace

void waveAngles::Update() {
    if (!material) return;
    // A missing object leaves its vector as it was.
    if (windDirection1) material->SetVector("_GDirectionAB", AsVector(windDirection1->rotation()));
    if (windDirection2) material->SetVector("_GDirectionCD", AsVector(windDirection2->rotation()));
}

}  // namespace race
