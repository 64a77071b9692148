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

void RightJoystick::OnPointerDown(engine::PointerEvent& e) {
    auto* r = rect();
    if (!r || !r->ScreenToLocal(e.position, e.pressEventCamera)) return;
    catched = true;
    OnDrag(e);
}

void RightJoystick::OnDrag(engine::PointerEvent& e) {
    if (!catched) return;
    auto* r = rect();
    auto local = r ? r->ScreenToLocal(e.position, e.pressEventCamera) : std::nullopt;
    if (!local) return;
    localPoint = *local;
    currentAngle = std::atan2(localPoint.y, localPoint.x) * engine::Mathf::Rad2Deg - 90.0f;
}

void RightJoystick::OnPointerUp(engine::PointerEvent&) {
    catched = false;
    currentAngle = 0.0f;
}

void RightJoystick::Update() {
    float d = currentAngle - inputVector.x;
    // A held wheel follows the finger the shortest way. A free one unwinds the way it was
    // wound: by the shortest way a wheel wound past half a turn would reverse the helm and
    // settle on a whole turn, which the boat reads as a full helm.
    if (catched) {
        d -= 360.0f * std::floor(d / 360.0f);
        if (d > 180.0f) d -= 360.0f;
    }
    inputVector.x += d * engine::Mathf::Clamp01(4.0f * game().clock().deltaTime());
}

}  // namespace race
