#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Shows the title of the level of the active scene (its build index counts from 1).
class setLevelName : public engine::Component {
  public:
    int levelNumber = 0;
    void Start() override;
};

}  // namespace frontend
