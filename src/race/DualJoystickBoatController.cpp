#include "race/DualJoystickBoatController.h"

#include "platform/engine/io/Log.h"
#include "race/LeftJoystick.h"
#include "race/RightJoystick.h"

namespace race {

void DualJoystickBoatController::Start() {
    controlAxis = {0.0f, 0.0f};
    if (!leftJoystick) engine::Debug::LogError("The left joystick is not attached.");
    if (!rightJoystick) engine::Debug::LogError("The right joystick is not attached.");
}

void DualJoystickBoatController::FixedUpdate() {
    const engine::Vec3 left = leftJoystick ? leftJoystick->GetInputDirection() : engine::Vec3(0);
    const engine::Vec3 right = rightJoystick ? rightJoystick->GetInputDirection() : engine::Vec3(0);
    controlAxis.y = right.x;
    controlAxis.x = left.y;
}

}  // namespace race
