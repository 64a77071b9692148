#include "race/BodyForce.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"

namespace race {

void BodyForce::AtPosition(engine::Rigidbody& body, const engine::Vec3& force,
                           const engine::Vec3& point, const engine::Vec3& centreOfMass, float mass,
                           float inertia, float dt) {
    if (body.isKinematic || mass <= 0.0f) return;
    body.velocity += force / mass * dt;
    if (inertia <= 0.0f) return;
    const engine::Vec3 torque = engine::Vector3::Cross(point - centreOfMass, force);
    body.angularVelocity += torque / inertia * dt * engine::Mathf::Rad2Deg;
}

void BodyForce::DampAngular(engine::Rigidbody& body, float angularDrag, float dt) {
    if (angularDrag > 0.0f) body.angularVelocity *= 1.0f / (1.0f + dt * angularDrag);
}

}  // namespace race
