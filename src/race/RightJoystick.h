#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/PointerEvent.h"

namespace engine {
class Image;
class UIRect;
}  // namespace engine

namespace race {

// The helm wheel: the finger's angle around the wheel's centre, smoothed into the wheel
// value that the boat reads (degrees; positive counter-clockwise, 0 at the top). The wheel
// turns half a turn each way from the centre, between two stops.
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
    engine::UIRect* rect() const;
    engine::Image* bgImage_ = nullptr;
    engine::Image* knobImage_ = nullptr;
    // The finger's angle counted on through whole turns since the press.
    float fingerWinding_ = 0.0f;
};

}  // namespace race
