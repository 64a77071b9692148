/*
 * Builds the quiz screen's frame through AddMenuScreen, with kTournamentsScene as its linked
 * scene.
 */
#include "scenes/QuizScene.h"

#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"

namespace scenes {

void BuildQuiz(engine::Game& game) {
    AddMenuScreen(game, kQuizScene, "Quiz", "Quiz", kTournamentsScene);
}

}  // namespace scenes
