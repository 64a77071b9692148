#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/PointerEvent.h"

namespace engine {
class Image;
class UIRect;
}  // namespace engine

namespace race {

// The helm wheel: the finger turns it from where it was grabbed, and the boat reads its
// smoothed angle (degrees; positive counter-clockwise, 0 at the top). The wheel turns half a
// turn each way from the centre, between two stops.
class RightJoystick : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
  public:
    static constexpr float kStop = 180.0f;

    float currentAngle = 0.0f;
    bool catched = false;
    engine::Vec3 inputVector{0};
    engine::Vec2 localPoint{0};

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;

    engine::Vec3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0.0f}; }

  private:
    // The finger's angle on the wheel: 0 at the top, 90 left, -90 right, -180 at the bottom.
    static float FingerAngle(engine::Vec2 local);
    engine::UIRect* rect() const;
    engine::Image* bgImage_ = nullptr;
    engine::Image* knobImage_ = nullptr;
    // Where the finger turns the wheel to: the wheel's angle at the press plus the finger's
    // turn since, held at the stops.
    float heldAngle_ = 0.0f;
    // The sign of the finger's last step: the way it was moving.
    float lastStepSign_ = 0.0f;
};

}  // namespace race
