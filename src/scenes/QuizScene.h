#pragma once

namespace engine {
class Game;
}

namespace scenes {

// "quiz": the five-question quiz. Its screen frame; the screen's own components fill "Content".
void BuildQuiz(engine::Game& game);

}  // namespace scenes
