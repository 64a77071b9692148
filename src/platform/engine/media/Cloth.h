#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// Cloth simulation stand-in: the accelerations the game applies; enabled is the component
// flag.
class Cloth : public Component {
  public:
    Vec3 externalAcceleration{0};
    Vec3 randomAcceleration{0};
    float damping = 0.0f;
    bool useGravity = true;
};

}  // namespace engine
