#pragma once

#include "platform/engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace race {

// Pushes a rigid body for one physics step. The engine's bodies carry velocities only, so a
// force at a point becomes a change of linear velocity (force / mass) and of angular velocity
// (torque about the centre of mass / inertia, the inertia taken as one number for every axis).
struct BodyForce {
    static void AtPosition(engine::Rigidbody& body, const engine::Vec3& force,
                           const engine::Vec3& point, const engine::Vec3& centreOfMass, float mass,
                           float inertia, float dt);
    // Exponential damping of the angular velocity, as angular drag does.
    static void DampAngular(engine::Rigidbody& body, float angularDrag, float dt);
};

}  // namespace race
