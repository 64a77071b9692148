#include "race/RightJoystick.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIRect.h"

namespace race {

using engine::Mathf;

engine::UIRect* RightJoystick::rect() const {
    return GetComponent<engine::UIRect>();
}

float RightJoystick::FingerAngle(engine::Vec2 local) {
    return std::atan2(local.y, local.x) * Mathf::Rad2Deg - 90.0f;
}

void RightJoystick::Start() {
    bgImage_ = GetComponent<engine::Image>();
    if (transform().childCount() > 0) {
        knobImage_ = transform().GetChild(0).gameObject().GetComponent<engine::Image>();
    }
}

namespace {

// The signed turn from one finger angle to the next, in -180..180. Half a turn either way is
// the same point of the rim: it is taken the way the finger was moving (none when it had not
// moved yet, as nothing tells which way it went).
float FingerStep(float from, float to, float movingSign) {
    float d = to - from;
    d -= 360.0f * std::floor(d / 360.0f);
    constexpr float kHalfTurnSlack = 0.01f;  // the rim's points are floats
    if (std::fabs(d - 180.0f) < kHalfTurnSlack) return movingSign * 180.0f;
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

void RightJoystick::OnPointerDown(engine::PointerEvent& e) {
    auto* r = rect();
    if (!r) return;
    auto local = r->ScreenToLocal(e.position, e.pressEventCamera);
    if (!local) return;
    catched = true;
    // The finger takes the wheel where it stands: only the finger's turn from here on moves it.
    heldAngle_ = Mathf::Clamp(inputVector.x, -kStop, kStop);
    lastStepSign_ = 0.0f;
    localPoint = *local;
    currentAngle = FingerAngle(localPoint);
}

void RightJoystick::OnDrag(engine::PointerEvent& e) {
    if (!catched) return;
    auto* r = rect();
    auto local = r ? r->ScreenToLocal(e.position, e.pressEventCamera) : std::nullopt;
    if (!local) return;
    localPoint = *local;
    const float angle = FingerAngle(localPoint);
    // Summed from small steps, so crossing the wheel's left side (where the angle jumps from
    // 90 to -270) is no turn at all. Held at the stops at every step: a finger coming back
    // from beyond a stop turns the wheel again at once.
    const float step = FingerStep(currentAngle, angle, lastStepSign_);
    if (step != 0.0f) lastStepSign_ = step > 0.0f ? 1.0f : -1.0f;
    heldAngle_ = Mathf::Clamp(heldAngle_ + step, -kStop, kStop);
    currentAngle = angle;
}

void RightJoystick::OnPointerUp(engine::PointerEvent&) {
    catched = false;
    currentAngle = 0.0f;
}

void RightJoystick::Update() {
    // A free wheel returns to the centre; a held one turns with the finger between its stops.
    // The value so never leaves -kStop..kStop, and the wheel drawn and the helm the boat
    // reads agree.
    const float target = catched ? heldAngle_ : 0.0f;
    inputVector.x += (target - inputVector.x) * Mathf::Clamp01(4.0f * game().clock().deltaTime());
}

}  // namespace race
