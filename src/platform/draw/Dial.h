#pragma once

#include <functional>

#include "platform/engine/core/Component.h"

namespace draw {

// Turns its object's user-interface picture by a value read every frame (after every
// Update): the local z angle in degrees, counter-clockwise. The helm wheel's spokes use it to
// show the wheel's angle without turning the rectangle that catches the finger.
class Dial : public engine::Component {
  public:
    std::function<float()> angle;
    void LateUpdate() override;
};

}  // namespace draw
