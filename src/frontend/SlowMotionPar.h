#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Slows the game down by the difficulty level when it starts.
class SlowMotionPar : public engine::Component {
  public:
    float speed = 1.0f;
    void Start() override;
};

}  // namespace frontend
