#include "race/LeftTouchPad.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/UIRect.h"

namespace race {

void LeftTouchPad::OnPointerDown(engine::PointerEvent& e) {
    Sample(e);
}

void LeftTouchPad::OnDrag(engine::PointerEvent& e) {
    Sample(e);
}

void LeftTouchPad::OnPointerUp(engine::PointerEvent&) {
    inputVector = engine::Vec3(0);
}

void LeftTouchPad::Sample(const engine::PointerEvent& e) {
    auto* rect = GetComponent<engine::UIRect>();
    if (!rect || !rect->ScreenToLocal(e.position, e.pressEventCamera)) return;
    const float h = rect->sizeOf().y * heightRatio;
    bgSizeDeltaY = h;
    // A pad of no height has no scale to read the value against.
    if (h == 0.0f) return;
    yNormalized = engine::Mathf::Clamp01(1.0f - localYDebug / h);
    inputVector = {0.0f, yNormalized, 0.0f};
}

}  // namespace race
