#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/UIRect.h"

namespace race {

// A virtual joystick on a screen rectangle. No operation latches a finger, so touches never
// move it: its position follows the rectangle, which stays where it started.
class JoystickMod2 : public engine::Component {
  public:
    static inline bool enumeratedJoysticks = false;
    static inline float tapTimeDelta = 0.3f;

    // Settings.
    bool touchPad = false;
    engine::Vec2 deadZone{0};
    bool normalize = false;
    float firstDeltaTime = 0.5f;

    // Output and state.
    engine::Vec2 position{0};
    int tapCount = 0;
    float tapTimeWindow = 0.0f;
    int lastFingerId = -1;
    engine::Vec2 fingerDownPos{0};
    float fingerDownTime = 0.0f;
    // The joystick's rectangle in screen pixels, its default area and the touch geometry.
    engine::Rect gui;
    engine::Rect defaultRect;
    engine::Rect touchZone;
    engine::Vec2 guiTouchOffset{0};
    engine::Vec2 guiCenter{0};

    void Start() override;
    void Update() override;

    void ResetJoystick();
    bool IsFingerDown() const { return lastFingerId != -1; }
    void LatchedFinger(int fingerId);
    void Disable();

    // One axis through the dead zone.
    static float ApplyDeadZone(float value, float deadZone, bool normalize);
};

}  // namespace race
