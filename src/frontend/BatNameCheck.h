#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// A placeholder of the template scenes.
class BatNameCheck : public engine::Component {
  public:
    bool checkIfInvited = false;
};

}  // namespace frontend
