#include "scenes/QuizScene.h"

#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/QuizPanel.h"

namespace scenes {

void BuildQuiz(engine::Game& game) {
    MenuScreen screen = AddMenuScreen(game, kQuizScene, "Quiz", "Quiz", kTournamentsScene);
    AddQuizPanel(game, *screen.content);
}

}  // namespace scenes
