#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {

// Marks a dialog: while it is active it is drawn over every canvas, the screen beneath it is
// dimmed, and presses, scrolls and focus reach only what lies inside it.
class ModalPanel : public Component {
  public:
    // What the screen beneath is dimmed with.
    Color dim{0.0f, 0.0f, 0.0f, 0.45f};
};

}  // namespace engine
