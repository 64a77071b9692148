#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Its object is active only inside a tournament.
class ShowIfTournament : public engine::Component {
  public:
    // Scene setting: false shows the object only outside a tournament.
    bool showInside = true;

    void Start() override;
};

}  // namespace frontend
