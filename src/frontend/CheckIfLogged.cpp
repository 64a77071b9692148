/*
 * Branches on HasAccessToken at each call; without a token it returns before the scene load.
 */
#include "frontend/CheckIfLogged.h"

#include "frontend/PanelControls.h"
#include "platform/engine/core/Game.h"

namespace frontend {

void CheckIfLogged::Check() {
    if (!HasAccessToken()) {
        SetShown(loginPanel, true);
        return;
    }
    game().sceneManager().LoadScene(resourceToLoadIfLogged);
}

}  // namespace frontend
