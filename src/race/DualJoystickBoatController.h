#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace race {

class LeftJoystick;
class RightJoystick;

// Samples the sheet slider and the helm wheel every physics step into one value pair.
class DualJoystickBoatController : public engine::Component {
  public:
    LeftJoystick* leftJoystick = nullptr;
    RightJoystick* rightJoystick = nullptr;

    // x = sheet value (-1..0), y = wheel angle (degrees, held within half a turn).
    engine::Vec2 controlAxis{0};

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace race
