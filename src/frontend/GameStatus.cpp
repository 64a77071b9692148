/*
 * Sets the starting blood and an owlTime of 7 per build index: scene 3 gives 21, scene 0 gives 0.
 */
#include "frontend/GameStatus.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void GameStatus::Start() {
    blood = startBlood;
    owlTime = 7.0f * static_cast<float>(game().sceneManager().activeSceneBuildIndex());
}

void GameStatus::showWait() {
    if (wait) wait->SetActive(true);
}

void GameStatus::hideWait() {
    if (wait) wait->SetActive(false);
}

}  // namespace frontend
