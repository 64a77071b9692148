/*
 * Passes sceneName to the scene manager, read at call time.
 */
#include "frontend/GoToScene.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void GoToScene::LoadScene() {
    game().sceneManager().LoadScene(sceneName);
}

}  // namespace frontend
