#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Closes a hint.
class HelpClose : public engine::Component {
  public:
    void close() { gameObject().SetActive(false); }
};

}  // namespace frontend
