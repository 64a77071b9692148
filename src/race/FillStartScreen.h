#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class Text;
}

namespace race {

// The start screen's wind and course lines, filled each time the panel is shown.
class FillStartScreen : public engine::Component {
  public:
    engine::Text* windForceText = nullptr;
    engine::Text* regattaFieldText = nullptr;

    void OnEnable() override;
};

}  // namespace race
