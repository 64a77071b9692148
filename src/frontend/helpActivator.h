#pragma once

#include <array>

#include "frontend/HelpManager.h"
#include "platform/engine/core/Component.h"

namespace frontend {

// Asks the scene's hint manager for its hint once both of its flags were set from outside.
class helpActivator : public engine::Component {
  public:
    enum class HelpType : int {
        swipeLeft = 0,
        swipeRight = 1,
        turnLeft = 2,
        turnRight = 3,
        press = 4,
        hold = 5
    };
    std::array<bool, 2> touched{};
    HelpType helpType = HelpType::swipeLeft;
    float activationTime = 0.0f;

    void Start() override;
    void Update() override;

  private:
    HelpManager* manager_ = nullptr;
};

}  // namespace frontend
