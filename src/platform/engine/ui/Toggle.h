#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

// An on/off switch; a click flips it. onValueChanged is raised when the state changes.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(PointerEvent& e) override;

  private:
    bool isOn_ = false;
};

}  // namespace engine
