#pragma once

#include "platform/engine/core/Component.h"

namespace online {

// The race scene's back button: out of a real-time match's room, then home.
class BackOnInstantMatch : public engine::Component {
  public:
    void Back();
};

}  // namespace online
