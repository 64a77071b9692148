#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// A popup that lives until its close control.
class Congratulations : public engine::Component {
  public:
    void close();
};

}  // namespace frontend
