#include "race/ScriptedPilot.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UIRect.h"
#include "race/LeftJoystick.h"
#include "race/RaceControlManager.h"
#include "race/RightJoystick.h"
#include "race/ShipControl.h"
#include "race/SpeedCalculator.h"
#include "race/WindManager.h"

namespace race {

using engine::Mathf;
using engine::Vec2;
using engine::Vec3;

void ScriptedPilot::Start() {
    events_ = &game().Service<engine::EventSystem>();
    control_ = game().FindObjectOfType<RaceControlManager>();
    wind_ = game().FindObjectOfType<WindManager>();
    wheel_ = game().FindObjectOfType<RightJoystick>(true);
    sheet_ = game().FindObjectOfType<LeftJoystick>(true);
    ship_ = control_ ? control_->shipControl : nullptr;
    nextActionTime_ = game().clock().unscaledTime() + reactionTime;
}

void ScriptedPilot::TapButton(const char* name) {
    auto* button = game().Find(name);
    auto* rect = button ? button->GetComponent<engine::UIRect>() : nullptr;
    if (!rect) return;
    events_->Tap(rect->screenPosition(), tapPointer);
    ++taps_;
}

Vec2 ScriptedPilot::WheelPoint(float angle) const {
    // The wheel reads atan2(y, x) - 90 degrees: 0 at the top, positive to the left.
    const float a = angle * Mathf::Deg2Rad;
    auto* rect = wheel_->GetComponent<engine::UIRect>();
    return rect->LocalToScreen(Vec2(-std::sin(a), std::cos(a)) * wheelGrip);
}

Vec2 ScriptedPilot::SheetPoint(float knobY) const {
    auto* rect = sheet_->GetComponent<engine::UIRect>();
    return rect->LocalToScreen(Vec2(0.0f, knobY + fingerOffset_));
}

void ScriptedPilot::Update() {
    if (!control_ || !ship_ || !wind_ || !wheel_ || !sheet_) return;
    const float now = game().clock().unscaledTime();

    switch (phase_) {
        case Phase::Menu:
            if (control_->countdownStarted()) {
                GripWheel(0.0f);
                events_->Press(SheetPoint(DrawnKnobY()), sheetPointer);
                phase_ = Phase::Sailing;
                return;
            }
            if (now < nextActionTime_) return;
            nextActionTime_ = now + reactionTime;
            if (control_->helpPanel && control_->helpPanel->activeInHierarchy()) {
                TapButton("CloseHelp");
            } else {
                TapButton("ButtonPlay");
            }
            return;
        case Phase::Sailing:
            if (control_->finish) {
                events_->Release(WheelPoint(finger_), wheelPointer);
                events_->Release(SheetPoint(DrawnKnobY()), sheetPointer);
                phase_ = Phase::Done;
                return;
            }
            Regrip();
            Sail();
            return;
        case Phase::Done:
            return;
    }
}

float ScriptedPilot::DrawnKnobY() const {
    // Where the knob is seen: the slider's own value is only set once it has started, which
    // is after the frame it first shows in when the countdown shows the controls.
    auto* knob = sheet_->knobRect();
    return knob ? knob->anchoredPosition.y : sheet_->knobY;
}

void ScriptedPilot::Regrip() {
    // A control that did not catch the press is pressed again, as a player's finger would.
    if (!wheel_->catched) {
        events_->Release(WheelPoint(finger_), wheelPointer);
        GripWheel(finger_);
        ++regrips_;
    }
    if (!sheet_->catched) {
        events_->Release(SheetPoint(DrawnKnobY()), sheetPointer);
        events_->Press(SheetPoint(DrawnKnobY()), sheetPointer);
        ++regrips_;
    }
}

void ScriptedPilot::Sail() {
    if (game().clock().timeScale() == 0.0f) return;
    const int next = control_->nextGateIndex();
    if (next < 0 || !control_->elements[next].element) return;

    const Vec3 boat = ship_->transform().position();
    const Vec3 target = control_->elements[next].element->transform().position();
    const Vec3 to = target - boat;
    const float bearing = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    const float wind = wind_->currentWindDirection;
    const float rel = Mathf::DeltaAngle(wind, bearing);

    float heading = bearing;
    if (std::fabs(rel) < closeHauledAngle) {
        // The mark lies inside the no-go zone: beat, tacking at the edges of a lane.
        if (tack_ == 0) tack_ = rel >= 0.0f ? 1 : -1;
        const float w = wind * Mathf::Deg2Rad;
        const float crossTrack =
            engine::Vector3::Dot(boat - target, Vec3(std::cos(w), 0.0f, -std::sin(w)));
        if (tack_ > 0 && crossTrack > maxCrossTrack) tack_ = -1;
        if (tack_ < 0 && crossTrack < -maxCrossTrack) tack_ = 1;
        heading = wind + static_cast<float>(tack_) * closeHauledAngle;
    } else {
        tack_ = 0;
    }
    Steer(heading);
    Trim();
}

void ScriptedPilot::Steer(float heading) {
    desiredHeading_ = WindManager::normalizeAngle(heading);
    const float yaw = ship_->transform().eulerAngles().y;
    const float error = Mathf::DeltaAngle(yaw, desiredHeading_);
    // A positive wheel angle turns the boat to port (its yaw decreases).
    wheelCommand_ = Mathf::Clamp(-steerGain * error, -maxWheel, maxWheel);
    // The wheel turns by as much as the finger turns from where it took hold, so the finger
    // goes to the command plus that grip; along the rim in small steps, as a finger slides.
    const float to = wheelCommand_ + grip_;
    for (int step = 0; step < 32 && finger_ != to; ++step) {
        finger_ = Mathf::MoveTowards(finger_, to, maxFingerStep);
        events_->Drag(WheelPoint(finger_), wheelPointer);
    }
}

void ScriptedPilot::GripWheel(float angle) {
    finger_ = angle;
    grip_ = angle - wheel_->inputVector.x;
    events_->Press(WheelPoint(angle), wheelPointer);
}

void ScriptedPilot::Trim() {
    const float angle = std::fabs(ship_->dirVento);
    const float randa = Mathf::Clamp(SpeedCalculator::BestRanda(angle), 0.0f, 90.0f);
    const float sheetValue = randa / 90.0f - 1.0f;
    const float knobY =
        sheet_->startKnobY + sheetValue * (sheet_->heightReferenceResolution + sheet_->startKnobY);
    events_->Drag(SheetPoint(knobY), sheetPointer);
}

}  // namespace race
