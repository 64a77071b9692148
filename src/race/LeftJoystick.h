#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/PointerEvent.h"

namespace engine {
class GameObject;
class Image;
class UIRect;
}  // namespace engine

namespace race {

// The main sheet slider: a knob pulled down a rope. The sheet value runs from 0 (knob at
// rest, sheet fully eased) to -1 (knob at the bottom, hauled in); a release eases the sheet
// at once while the knob glides back to rest.
class LeftJoystick : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
  public:
    engine::Image* joystickKnobImage = nullptr;
    engine::GameObject* freeRope = nullptr;  // the loose rope shown at rest

    float startKnobY = 0.0f;
    float heightReferenceResolution = 0.0f;
    float knobY = 0.0f;
    float fingerDistance = 0.0f;
    bool catched = false;
    float yNormalized = 0.0f;
    engine::Vec3 inputVector{0};
    bool ropeLeft = false;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;

    engine::Vec3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0.0f}; }

    // The knob's rectangle (the first child's).
    engine::UIRect* knobRect() const;

  private:
    engine::UIRect* rect() const;
    engine::Image* bgImage_ = nullptr;
};

}  // namespace race
