/*
 * Flips a state on clicks while interactable, storing it before listeners are told.
 */
#include "platform/engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
