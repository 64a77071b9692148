#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue (rounded half to even when wholeNumbers), set by a
// script or by pressing and dragging along the slider's own rectangle. onValueChanged is
// raised when the value changes.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    Event<void(float)> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    // 0..1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or rounding re-constrains the value (raising onValueChanged).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;

  private:
    float Constrain(float v) const;
    void FromPointer(const PointerEvent& e);
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
