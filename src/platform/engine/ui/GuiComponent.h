#pragma once

#include "platform/engine/core/Component.h"

namespace engine {

class ImmediateGui;

// A component drawn with the immediate-mode interface: OnGUI runs once per interface pass
// while it is enabled and its object active. A class that overrides OnEnable or OnDisable
// calls these versions too.
class GuiComponent : public Component {
  public:
    virtual void OnGUI(ImmediateGui& gui) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
