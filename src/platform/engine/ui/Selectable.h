#pragma once

#include "platform/engine/core/Component.h"

namespace engine {

// Base of the user-interface controls: they answer pointers only while interactable,
// enabled and active.
class Selectable : public Component {
  public:
    bool interactable = true;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
