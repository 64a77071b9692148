/*
 * Leaves the race scene for the home scene.
 */
#include "online/BackOnInstantMatch.h"

#include "online/NetworkManager.h"
#include "platform/engine/core/Game.h"
#include "race/RaceControlManager.h"
#include "shared/SceneNames.h"

namespace online {

void BackOnInstantMatch::Back() {
    // The time scale is restored before the home scene loads, so a race that had changed it does
    // not pass that on.
    if (auto* race = game().FindObjectOfType<race::RaceControlManager>()) race->RestoreTimeScale();
    if (auto* network = NetworkManager::Instance(); network && network->inSimoultaneousMatch) {
        network->leaveRoom();
    }
    game().sceneManager().LoadScene(shared::kHomeScene);
}

}  // namespace online
