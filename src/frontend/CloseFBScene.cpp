/*
 * Loads the scene at build index 0, whichever scene is active.
 */
#include "frontend/CloseFBScene.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void CloseFBScene::CloseScene() {
    game().sceneManager().LoadScene(0);
}

}  // namespace frontend
