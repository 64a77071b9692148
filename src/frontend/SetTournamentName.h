#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Shows the current tournament's name on the text of its object, inside a tournament.
class SetTournamentName : public engine::Component {
  public:
    void Start() override;
};

}  // namespace frontend
