#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// A drop that follows the pointer: each frame its object moves to the pointer's screen
// position, dist units in front of the camera among its parents.
class dropBloodPosition : public engine::Component {
  public:
    float dist = 1.0f;

    void Update() override;
};

}  // namespace frontend
