#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release on it) raises onClick while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<void()> onClick;

    // Raises onClick when interactable; returns whether it did.
    bool Press();
    void OnPointerClick(PointerEvent& e) override;
};

}  // namespace engine
