#include "race/JoystickMod2.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Input.h"

namespace race {

float JoystickMod2::ApplyDeadZone(float value, float dz, bool normalizeIt) {
    const float size = std::fabs(value);
    if (size < dz) return 0.0f;
    if (!normalizeIt) return value;
    // A dead zone of 1 leaves nothing to scale into.
    if (dz >= 1.0f) return 0.0f;
    return std::copysign((size - dz) / (1.0f - dz), value);
}

void JoystickMod2::Start() {
    if (auto* rect = GetComponent<engine::UIRect>()) {
        const engine::Vec2 size = rect->sizeOf();
        gui = {0.0f, 0.0f, size.x, size.y};
    }
    defaultRect = {20.0f, -300.0f, gui.width, gui.height};
    gui.x = defaultRect.x;
    gui.y = defaultRect.y;
    transform().SetPosition(engine::Vec3(0));
    if (touchPad) {
        touchZone = defaultRect;
    } else {
        guiTouchOffset = {defaultRect.width * 0.5f, defaultRect.height * 0.5f};
        guiCenter = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
    }
}

void JoystickMod2::Update() {
    if (tapTimeWindow > 0.0f) {
        tapTimeWindow -= game().clock().deltaTime();
    } else {
        tapCount = 0;
    }
    auto* input = game().FindService<engine::Input>();
    if (!input || input->touchCount() == 0) ResetJoystick();

    if (!touchPad) {
        // A rectangle of no size has no offset to divide by: it reads as centred.
        position.x = guiTouchOffset.x != 0.0f
                         ? (gui.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x
                         : 0.0f;
        position.y = guiTouchOffset.y != 0.0f
                         ? (gui.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y
                         : 0.0f;
    }
    position.x = ApplyDeadZone(position.x, deadZone.x, normalize);
    position.y = ApplyDeadZone(position.y, deadZone.y, normalize);
}

void JoystickMod2::ResetJoystick() {
    lastFingerId = -1;
    position = engine::Vec2(0);
    fingerDownPos = engine::Vec2(0);
}

void JoystickMod2::LatchedFinger(int fingerId) {
    if (lastFingerId == fingerId) ResetJoystick();
}

void JoystickMod2::Disable() {
    gameObject().SetActive(false);
    enumeratedJoysticks = false;
}

}  // namespace race
