#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The lobby's back button: to the tournaments while a tournament is current, else to the
// play menu. Sets the navigation or back control on its own object.
class TournamentBackButton : public engine::Component {
  public:
    void Start() override;
};

}  // namespace frontend
