#include "race/RightJoystick.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIRect.h"

namespace race {

engine::UIRect* RightJoystick::rect() const {
    return GetComponent<engine::UIRect>();
}

void RightJoystick::Start() {
    bgImage_ = GetComponent<engine::Image>();
    if (transform().childCount() > 0) {
        knobImage_ = transform().GetChild(0).gameObject().GetComponent<engine::Image>();
    }
}

namespace {

// The shortest signed turn from one angle to another, in -180..180.
float ShortestTurn(float from, float to) {
    float d = to - from;
    d -= 360.0f * std::floor(d / 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

void RightJoystick::OnPointerDown(engine::PointerEvent& e) {
    auto* r = rect();
    if (!r || !r->ScreenToLocal(e.position, e.pressEventCamera)) return;
    catched = true;
    // The finger takes the wheel where it stands: its first angle counts from the wheel's.
    currentAngle = inputVector.x;
    fingerWinding_ = inputVector.x;
    OnDrag(e);
}

void RightJoystick::OnDrag(engine::PointerEvent& e) {
    if (!catched) return;
    auto* r = rect();
    auto local = r ? r->ScreenToLocal(e.position, e.pressEventCamera) : std::nullopt;
    if (!local) return;
    localPoint = *local;
    const float angle = std::atan2(localPoint.y, localPoint.x) * engine::Mathf::Rad2Deg - 90.0f;
    // The finger's winding follows it the shortest way from its last angle, so crossing the
    // wheel's left side (where the angle jumps from 90 to -270) is no turn at all.
    fingerWinding_ += ShortestTurn(currentAngle, angle);
    currentAngle = angle;
}

void RightJoystick::OnPointerUp(engine::PointerEvent&) {
    catched = false;
    currentAngle = 0.0f;
}

void RightJoystick::Update() {
    // A free wheel returns to the centre; a held one turns with the finger up to its stops. A
    // finger that turns on past a stop leaves the wheel there until it comes back. The value
    // so never leaves -kStop..kStop, and the wheel drawn and the helm the boat reads agree.
    const float target = catched ? engine::Mathf::Clamp(fingerWinding_, -kStop, kStop) : 0.0f;
    inputVector.x +=
        (target - inputVector.x) * engine::Mathf::Clamp01(4.0f * game().clock().deltaTime());
}

}  // namespace race
