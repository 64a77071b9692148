#pragma once

#include "platform/engine/core/Component.h"

namespace race {

// Rolls a deformation offset through its renderer's material, one step per frame.
class changeDeformation : public engine::Component {
  public:
    float speed = 1.0f;
    int i = 0;

    void Update() override;
};

}  // namespace race
