#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class InputField;
class UIRect;
}  // namespace engine

namespace online {

// Lifts the chat panel's bottom edge above the on-screen keyboard while its input field is
// being edited: the bottom edge sits dim above its resting place (a third of the panel's
// height), and back at rest otherwise; the top edge does not move.
class inputfieldFocused : public engine::Component {
  public:
    static constexpr float kRestOffset = 5.0f;

    engine::InputField* inputField = nullptr;
    engine::UIRect* chatRect = nullptr;
    float dim = 0.0f;

    void Start() override;
    void Update() override;

    // The bottom edge's offset now: 5 at rest, dim while editing.
    float bottomOffset() const { return offset_; }

  private:
    void Place(float offset);
    engine::Vec2 restPosition_{0};
    engine::Vec2 restSize_{0};
    float offset_ = kRestOffset;
};

}  // namespace online
