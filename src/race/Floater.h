#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace race {

// A floating body: below the float height over the water level it is pushed up, more the
// deeper it sits, less while it already rises.
class Floater : public engine::Component {
  public:
    // Settings.
    float waterLevel = 0.0f;
    float floatHeight = 1.0f;
    engine::Vec3 buoyancyCentreOffset{0};
    float bounceDamp = 0.05f;
    float mass = 1.0f;  // of the body, which the engine's bodies do not carry

    void Start() override;
    void FixedUpdate() override;

    // The lift factor at a height with a vertical speed; 0 or less means no lift.
    float Lift(float height, float verticalSpeed) const;

  private:
    engine::Rigidbody* body_ = nullptr;
};

}  // namespace race
