#pragma once

#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/ui/GuiComponent.h"

namespace frontend {

// The prototype menu drawn with the immediate-mode interface: a column of four buttons, and
// an options window that leads back to it.
class MenuCompleto : public engine::GuiComponent {
  public:
    std::string suono;  // the click sound

    bool mainMenuShown() const { return mainMenu_; }
    bool optionsShown() const { return options_; }

    void Start() override;
    void OnGUI(engine::ImmediateGui& gui) override;

  private:
    void Click();
    void Options(engine::ImmediateGui& gui);

    engine::Handle source_;
    bool mainMenu_ = false;
    bool options_ = false;
};

}  // namespace frontend
