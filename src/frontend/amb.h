#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// A placeholder of the template scenes.
class amb : public engine::Component {
  public:
};

}  // namespace frontend
