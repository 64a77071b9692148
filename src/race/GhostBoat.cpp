#include "race/GhostBoat.h"

#include "platform/engine/core/Game.h"
#include "race/RaceControlManager.h"

namespace race {

void GhostBoat::OnDestroy() {
    // Looked up now rather than kept: the controller may already be gone at the scene's end.
    auto* control = game().FindObjectOfType<RaceControlManager>(true);
    if (control && control->opponentNetworkShip == &gameObject()) {
        control->opponentNetworkShip = nullptr;
    }
    OnDestroyed.Raise();
}

}  // namespace race
