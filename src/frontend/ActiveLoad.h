#pragma once

#include <vector>

#include "platform/engine/core/Component.h"

namespace frontend {

// Hides the listed windows when the scene starts.
class ActiveLoad : public engine::Component {
  public:
    std::vector<engine::GameObject*> windowHide;
    void Start() override;
};

}  // namespace frontend
