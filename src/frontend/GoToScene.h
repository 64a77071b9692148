#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace frontend {

// Loads one scene by name; touches no shared state.
class GoToScene : public engine::Component {
  public:
    std::string sceneName;
    void LoadScene();
};

}  // namespace frontend
