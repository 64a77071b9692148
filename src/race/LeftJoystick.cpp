#include "race/LeftJoystick.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIRect.h"

namespace race {

engine::UIRect* LeftJoystick::rect() const {
    return GetComponent<engine::UIRect>();
}

engine::UIRect* LeftJoystick::knobRect() const {
    if (transform().childCount() == 0) return nullptr;
    return transform().GetChild(0).gameObject().GetComponent<engine::UIRect>();
}

void LeftJoystick::Start() {
    bgImage_ = GetComponent<engine::Image>();
    if (!joystickKnobImage && transform().childCount() > 0) {
        joystickKnobImage = transform().GetChild(0).gameObject().GetComponent<engine::Image>();
    }
    if (auto* parent = transform().parent()) {
        if (auto* scaler = parent->gameObject().GetComponentInParent<engine::CanvasScaler>()) {
            heightReferenceResolution = scaler->referenceResolution.y;
        }
    }
    if (auto* knob = knobRect()) startKnobY = knob->anchoredPosition.y;
    knobY = startKnobY;
}

void LeftJoystick::OnPointerDown(engine::PointerEvent& e) {
    auto* r = rect();
    auto* knob = knobRect();
    auto local = r ? r->ScreenToLocal(e.position, e.pressEventCamera) : std::nullopt;
    if (local && knob && local->y > knob->anchoredPosition.y) {
        fingerDistance = local->y - knob->anchoredPosition.y;
        catched = true;
        ropeLeft = false;  // a knob gliding back is caught where it is
        if (freeRope) freeRope->SetActive(false);
        if (joystickKnobImage) joystickKnobImage->color = engine::Color{1, 1, 1, 1};
    }
    OnDrag(e);
}

void LeftJoystick::OnDrag(engine::PointerEvent& e) {
    if (!catched) return;
    auto* r = rect();
    auto local = r ? r->ScreenToLocal(e.position, e.pressEventCamera) : std::nullopt;
    if (!local) return;
    knobY = engine::Mathf::Clamp(local->y - fingerDistance, -heightReferenceResolution, startKnobY);
    const float travel = heightReferenceResolution + startKnobY;
    yNormalized = travel != 0.0f ? (knobY - startKnobY) / travel : 0.0f;
    if (auto* knob = knobRect()) knob->anchoredPosition.y = knobY;
    inputVector = {0.0f, yNormalized, 0.0f};
}

void LeftJoystick::OnPointerUp(engine::PointerEvent&) {
    catched = false;
    ropeLeft = true;
    inputVector = {0.0f, 0.0f, 0.0f};
}

void LeftJoystick::Update() {
    if (!ropeLeft) return;
    auto* knob = knobRect();
    if (!knob) {
        ropeLeft = false;
        return;
    }
    const float next = knob->anchoredPosition.y + 1000.0f * game().clock().deltaTime();
    if (next < startKnobY) {
        knob->anchoredPosition.y = next;
        knobY = next;
        return;
    }
    ropeLeft = false;
    if (freeRope) freeRope->SetActive(true);
    if (joystickKnobImage) joystickKnobImage->color = engine::Color{0, 0, 0, 0};
}

}  // namespace race
