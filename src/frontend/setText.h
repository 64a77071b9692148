#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Shows the title of a level on a 3D text.
class setText : public engine::Component {
  public:
    int levelNumber = 1;
    void Start() override;
};

}  // namespace frontend
