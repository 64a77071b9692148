#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/PointerEvent.h"

namespace race {

// A vertical pad on an image: a press or drag on it sets the input to (0, yNormalized, 0),
// from the pad's height and the debug height setting; a release clears it.
class LeftTouchPad : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
  public:
    // Settings.
    float localYDebug = 0.0f;
    float heightRatio = 1.0f;

    // Outputs.
    float yNormalized = 0.0f;
    float bgSizeDeltaY = 0.0f;
    engine::Vec3 inputVector{0};

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;

    engine::Vec3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0.0f}; }

  private:
    void Sample(const engine::PointerEvent& e);
};

}  // namespace race
