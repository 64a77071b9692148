#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Goes back to the first scene of the build.
class CloseFBScene : public engine::Component {
  public:
    void CloseScene();
};

}  // namespace frontend
