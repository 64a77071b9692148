#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Its object is active only inside a tournament.
class ShowIfTournament : public engine::Component {
  public:
    void Start() override;
};

}  // namespace frontend
