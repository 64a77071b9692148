#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class EventSystem;
class UIRect;
}  // namespace engine

namespace race {

class LeftJoystick;
class RaceControlManager;
class RightJoystick;
class ShipControl;
class WindManager;

// Sails the race scene as a player would, through the touch screen only: taps Play (and
// closes the wind help in a training), then holds the helm wheel and the sheet knob, steering
// for the next gate, beating upwind in tacks, and trimming the sheet to the wind's angle.
class ScriptedPilot : public engine::Component {
  public:
    // Degrees off the wind when beating; the polar gives nothing below 30.
    float closeHauledAngle = 42.0f;
    // How far the boat strays from the line up to the next mark before it tacks.
    float maxCrossTrack = 150.0f;
    // Wheel degrees per degree of heading error, and the largest wheel angle used.
    float steerGain = 2.5f;
    float maxWheel = 90.0f;
    // Distance of the finger from the wheel's centre, in the wheel's own units.
    float wheelGrip = 110.0f;
    // The most the finger slides along the wheel's rim between two points it touches.
    float maxFingerStep = 30.0f;
    // Seconds a player takes to read a screen before tapping.
    float reactionTime = 0.5f;
    int tapPointer = 0;
    int wheelPointer = 1;
    int sheetPointer = 2;

    void Start() override;
    void Update() override;

    // The heading the pilot wants now, and the wheel angle that asks for it.
    float desiredHeading() const { return desiredHeading_; }
    float wheelCommand() const { return wheelCommand_; }
    int tack() const { return tack_; }
    int taps() const { return taps_; }
    // Presses made again because the control had not caught the first one.
    int regrips() const { return regrips_; }

  private:
    enum class Phase { Menu, Sailing, Done };
    void TapButton(const char* name);
    void Regrip();
    void Sail();
    void Steer(float heading);
    void Trim();
    void GripWheel(float angle);
    engine::Vec2 WheelPoint(float angle) const;
    engine::Vec2 SheetPoint(float knobY) const;
    float DrawnKnobY() const;

    engine::EventSystem* events_ = nullptr;
    RaceControlManager* control_ = nullptr;
    ShipControl* ship_ = nullptr;
    WindManager* wind_ = nullptr;
    RightJoystick* wheel_ = nullptr;
    LeftJoystick* sheet_ = nullptr;
    Phase phase_ = Phase::Menu;
    float nextActionTime_ = 0.0f;
    float desiredHeading_ = 0.0f;
    float wheelCommand_ = 0.0f;
    int tack_ = 0;
    int taps_ = 0;
    int regrips_ = 0;
    float fingerOffset_ = 12.0f;
    // The finger's angle on the wheel, counted on through whole turns, and its offset from
    // the wheel's angle when it took hold.
    float finger_ = 0.0f;
    float grip_ = 0.0f;
};

}  // namespace race
