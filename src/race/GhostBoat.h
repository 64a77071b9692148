#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace race {

// On the ghost of a replayed track. Whatever destroys the ghost, the race controller stops
// naming it as the opponent and the replay hears of it, so no one keeps a dangling pointer.
class GhostBoat : public engine::Component {
  public:
    engine::Event<void()> OnDestroyed;

    void OnDestroy() override;
};

}  // namespace race
