#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// A placeholder of the template scenes.
class onlineToggleEnableControls : public engine::Component {
  public:
};

}  // namespace frontend
