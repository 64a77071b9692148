#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Keeps its object shown only when the player had a login when the scene started.
class ShowIfLogged : public engine::Component {
  public:
    void Start() override;
};

}  // namespace frontend
