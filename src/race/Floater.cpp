#include "race/Floater.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "race/BodyForce.h"

namespace race {

void Floater::Start() {
    body_ = GetComponent<engine::Rigidbody>();
}

float Floater::Lift(float height, float verticalSpeed) const {
    if (floatHeight == 0.0f) return 0.0f;
    float k = 1.0f - (height - waterLevel) / floatHeight;
    if (k <= 0.0f) return 0.0f;
    return k - verticalSpeed * bounceDamp;
}

void Floater::FixedUpdate() {
    if (!body_) return;
    const engine::Vec3 p =
        transform().position() + transform().TransformDirection(buoyancyCentreOffset);
    const float k = Lift(p.y, body_->velocity.y);
    if (k == 0.0f) return;
    const engine::Vec3 gravity = game().Service<engine::Physics>().gravity;
    BodyForce::AtPosition(*body_, -gravity * k, p, transform().position(), mass, mass,
                          game().clock().fixedDeltaTime());
}

}  // namespace race
