#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Marks in the log each time its object becomes active.
class WhoIsEnablingThis : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace frontend
