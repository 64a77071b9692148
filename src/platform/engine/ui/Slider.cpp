/*
 * Keeps a value inside a range and lets a pointer set it. A press or drag becomes a fraction along
 * the rectangle, then a value, and ends in SetValue, as do changes to the limits or rounding, so
 * listeners hear of a change just when the constrained value differs from the stored one.
 */
#include "platform/engine/ui/Slider.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/UIRect.h"

namespace engine {

// The limits may be given in reverse order; they are sorted here because the clamp needs the lower
// one first.
float Slider::Constrain(float v) const {
    float lo = min_ <= max_ ? min_ : max_;
    float hi = min_ <= max_ ? max_ : min_;
    v = Mathf::Clamp(v, lo, hi);
    return whole_ ? Mathf::Round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Constrain(v);
    if (c == value_) return;
    value_ = c;
    onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(min_, max_, t));
}

void Slider::SetMinValue(float v) {
    min_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    SetValue(value_);
}

void Slider::FromPointer(const PointerEvent& e) {
    if (!IsInteractable()) return;
    auto* r = GetComponent<UIRect>();
    if (!r) return;
    auto local = r->ScreenToLocal(e.position, e.pressEventCamera);
    if (!local) return;
    Rect box = r->rect();
    float t = 0.0f;
    switch (direction) {
        case Direction::LeftToRight:
        case Direction::RightToLeft:
            t = box.width > 0 ? (local->x - box.xMin()) / box.width : 0.0f;
            break;
        case Direction::BottomToTop:
        case Direction::TopToBottom:
            t = box.height > 0 ? (local->y - box.yMin()) / box.height : 0.0f;
            break;
    }
    t = Mathf::Clamp01(t);
    // A press 30 along a width of 100 gives 0.3, or 0.7 from right to left, which in a range of
    // 0..10 sets 7.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& e) {
    FromPointer(e);
}
void Slider::OnDrag(PointerEvent& e) {
    FromPointer(e);
}

}  // namespace engine
