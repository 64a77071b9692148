#pragma once

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace scenes {

// The quiz card with its answers, feedback, next button and progress marks on the "quiz"
// screen.
void AddQuizPanel(engine::Game& game, engine::GameObject& content);

}  // namespace scenes
