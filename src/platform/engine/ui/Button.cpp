/*
 * Pointer clicks and direct calls share Press, so both respect the interactable check.
 */
#include "platform/engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEvent&) {
    Press();
}

}  // namespace engine
